// The channel list planner over any text: the input picks the bank, an import
// or a paste (and the row it starts at), whether damage goes over the bank
// first, then the CSV text.
//
// Planning never changes the image and plans only locations of the bank; any
// record the parser reads is written back by the CSV writer to the same
// fields; and on undamaged data an accepted import, exported and imported
// again, is refused nowhere and changes no byte.
#include "FuzzSupport.h"

#include "codeplug/ChannelCsv.h"

#include <vector>

using namespace vmr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::uint8_t mode = in.Byte();
    const Bank bank = (mode & 1) ? Bank::B : Bank::A;
    const bool paste = (mode & 2) != 0;
    const bool damaged = (mode & 4) != 0;
    const int firstLocation = 1 + in.Below(kChannelsPerBank);
    AppContext ctx = fuzz::StartUp();
    if (damaged) {
        const layout::RegionDef focus[] = {bank == Bank::A ? layout::channel::kBankA
                                                           : layout::channel::kBankB};
        fuzz::PatchImage(in, ctx.image, focus);
    }
    const std::string_view text = in.Rest();

    const csv::Parsed parsed = csv::Parse(text);
    for (const csv::Record& record : parsed.records) {
        if (record.fields.empty() || record.fields.front().starts_with("\xEF\xBB\xBF")) continue;
        const csv::Parsed again = csv::Parse(csv::Line(record.fields));
        FUZZ_CHECK(again.records.size() == 1 && !again.unterminated &&
                       again.records.front().fields == record.fields,
                   "a record written as CSV reads back differently: line " +
                       std::to_string(record.line));
    }

    const RadioImage before = ctx.image;
    const CsvImportPlan plan =
        paste ? PlanChannelPaste(ctx.image, ctx.bandLimits, bank, text, firstLocation)
              : PlanChannelImport(ctx.image, ctx.bandLimits, bank, text);
    FUZZ_CHECK(ctx.image == before, "planning changed the image");
    for (const CsvImportRecord& r : plan.records)
        FUZZ_CHECK(r.location >= 1 && r.location <= kChannelsPerBank,
                   "a planned location outside the bank: " + std::to_string(r.location));
    (void)ImportSummaryText(plan, bank);
    ApplyChannelImport(ctx.image, ctx.bandLimits, bank, plan);
    if (damaged || plan.records.empty()) return 0;

    const std::string exported = ExportChannelsCsv(ctx.image, bank);
    const CsvImportPlan again = PlanChannelImport(ctx.image, ctx.bandLimits, bank, exported);
    FUZZ_CHECK(again.refused.empty(),
               "the export of an import is refused at line " +
                   std::to_string(again.refused.empty() ? 0 : again.refused.front().line) + ": " +
                   (again.refused.empty() ? "" : again.refused.front().reason));
    const RadioImage imported = ctx.image;
    ApplyChannelImport(ctx.image, ctx.bandLimits, bank, again);
    FUZZ_CHECK(ctx.image == imported, "importing the export of an import changed" +
                                          fuzz::Differences(imported.bytes, ctx.image.bytes));
    return 0;
}
