#include "editors/channels/DocumentRules.h"

#include "editors/channels/ChannelCsv.h"

namespace vmr {

namespace {

std::string ExportBankA(const RadioImage& image) {
    return ExportChannelsCsv(image, Bank::A);
}

ChannelListImport PlanBankA(const RadioImage& image, const BandLimitCache& cache,
                            std::string_view csv) {
    CsvImportPlan plan = PlanChannelImport(image, cache, Bank::A, csv);
    ChannelListImport out;
    out.summary = ImportSummaryText(plan, Bank::A);
    out.channels = static_cast<int>(plan.records.size());
    out.apply = [plan = std::move(plan)](RadioImage& img, const BandLimitCache& c) {
        ApplyChannelImport(img, c, Bank::A, plan);
    };
    return out;
}

} // namespace

DocumentRules ChannelDocumentRules() {
    return {.exportChannelList = ExportBankA, .planChannelList = PlanBankA};
}

} // namespace vmr
