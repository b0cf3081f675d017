/*
 * Supplies the document's channel-list hooks, which export a bank as CSV and plan a CSV import
 * whose summary and channel count are shown before it is applied.
 */
#include "editors/channels/DocumentRules.h"

#include "editors/channels/ChannelCsv.h"

namespace vmr {

namespace {

std::string ExportList(const RadioImage& image, int bank) {
    return ExportChannelsCsv(image, bank == 1 ? Bank::B : Bank::A);
}

ChannelListImport PlanList(const RadioImage& image, const BandLimitCache& cache,
                           std::string_view csv, int bankIndex) {
    // Only index 1 selects bank B; any other value, including 0 or out-of-range numbers, selects
    // bank A.
    const Bank bank = bankIndex == 1 ? Bank::B : Bank::A;
    CsvImportPlan plan = PlanChannelImport(image, cache, bank, csv);
    ChannelListImport out;
    out.summary = ImportSummaryText(plan, bank);
    out.channels = static_cast<int>(plan.records.size());
    // The closure owns the moved plan and the bank, so applying later writes exactly the records
    // that were summarised and counted.
    out.apply = [plan = std::move(plan), bank](RadioImage& img, const BandLimitCache& c) {
        ApplyChannelImport(img, c, bank, plan);
    };
    return out;
}

} // namespace

DocumentRules ChannelDocumentRules() {
    return {.exportChannelList = ExportList, .planChannelList = PlanList};
}

} // namespace vmr
