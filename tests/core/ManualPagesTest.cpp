/*
 * Checks that the help manual, shipped as HTML pages, matches the program. Every help context
 * asked for by windows, dialogs and commands must lead to a page in kManualPages, and section
 * contexts must name places that exist on their page. Pages must appear in the resource list and
 * link only to one another, and the contents page must list every page. Page files and manual.qrc
 * are read from the source tree when the tests run. The search tests cover PlainTextOfHtml, which
 * strips markup down to the text SearchPages matches, and check that the real pages answer typical
 * queries.
 */
#include "app/ManualPages.h"

#include "app/Editors.h"
#include "editors/channels/ProgramForm.h"
#include "editors/settings/BasicSettingForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace vmr {
namespace {

// VMR_SOURCE_DIR must be defined at build time; the manual is read from the source tree.
const std::string kManualDir = std::string(VMR_SOURCE_DIR) + "/resources/manual/";

// Reads a whole file as bytes. A file that cannot be opened gives an empty string rather than an
// error, which callers check for.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The files the resource list of the manual names.
std::set<std::string> ResourceFiles() {
    const std::string qrc = ReadFile(kManualDir + "manual.qrc");
    std::set<std::string> files;
    const std::regex entry("<file>([^<]+)</file>");
    for (auto it = std::sregex_iterator(qrc.begin(), qrc.end(), entry);
         it != std::sregex_iterator(); ++it)
        files.insert((*it)[1]);
    return files;
}

// True when file is the file of some entry in kManualPages.
bool IsPage(std::string_view file) {
    return std::any_of(kManualPages.begin(), kManualPages.end(),
                       [&](const ManualPage& p) { return p.file == file; });
}

TEST(ManualPages, EveryContextTheProgramAsksForHasItsPage) {
    struct Case {
        int context;
        std::string_view page;
    };
    // Fixed mappings: the main window, the dialog with resource 143 and the channel list form go
    // to their pages. The basic-settings tabs, including -1, all go to one page, and each menu
    // command has a fixed page.
    std::vector<Case> cases = {
        {HelpContextOfWindow(kMainFrameResource), "mainwindow.html"},
        {HelpContextOfWindow(143), "channeledit.html"},
        {HelpContextOfWindow(ProgramForm::kFormId), "channels.html"},
        {BasicSettingHelpContext(0), "basic.html"},
        {BasicSettingHelpContext(1), "basic.html"},
        {BasicSettingHelpContext(2), "basic.html"},
        {BasicSettingHelpContext(-1), "basic.html"},
        {HelpContextOfCommand(cmd::kRead), "start.html"},
        {HelpContextOfCommand(cmd::kWrite), "start.html"},
        {HelpContextOfCommand(cmd::kPort), "start.html"},
        {HelpContextOfCommand(cmd::kSave), "mainwindow.html"},
        {HelpContextOfCommand(cmd::kHelp), "index.html"},
    };
    const std::pair<EditorId, std::string_view> editors[] = {
        {EditorId::ChannelSetting, "channels.html"},
        {EditorId::Vfo, "vfo.html"},
        {EditorId::ScanChannel, "scan.html"},
        {EditorId::BasicSetting, "basic.html"},
        {EditorId::Dtmf, "dtmf.html"},
        {EditorId::TwoTone, "twotone.html"},
        {EditorId::FiveTone, "fivetone.html"},
        {EditorId::Model, "model.html"},
        {EditorId::FrequencyRange, "freqrange.html"},
        {EditorId::Alarm, "alarm.html"},
    };
    // The table must cover every editor, so adding one to kEditors fails here until its page is
    // named.
    ASSERT_EQ(std::size(editors), kEditors.size());
    for (const auto& [id, page] : editors) {
        // An editor's form window and the command that opens it must reach the same page.
        cases.push_back({HelpContextOfWindow(InfoOf(id).formId), page});
        cases.push_back({HelpContextOfCommand(InfoOf(id).commandId), page});
    }
    for (const Case& c : cases) EXPECT_EQ(ManualPageOfContext(c.context), c.page) << c.context;
}

TEST(ManualPages, EveryTabsSectionIsAPlaceOnItsPage) {
    int sections = 0;
    // Only contexts with a non-empty section are checked. That section must appear as name="…" in
    // its page's HTML.
    for (int context : KnownHelpContexts()) {
        const std::string_view section = ManualSectionOfContext(context);
        if (section.empty()) continue;
        ++sections;
        const std::string html = ReadFile(kManualDir + std::string(ManualPageOfContext(context)));
        EXPECT_NE(html.find("name=\"" + std::string(section) + "\""), std::string::npos)
            << ManualPageOfContext(context) << " has no place named " << section;
    }
    EXPECT_EQ(sections, 7); // three basic setting tabs, two of DTMF, two of 2Tone
    // The second basic-setting tab lands on the place named tot; the main window has no section.
    EXPECT_EQ(ManualSectionOfContext(BasicSettingHelpContext(1)), "tot");
    EXPECT_EQ(ManualSectionOfContext(HelpContextOfWindow(kMainFrameResource)), "");
}

TEST(ManualPages, UnknownNumbersOpenTheContents) {
    // Negative numbers, zero, and numbers beyond the known contexts all fall back to the contents
    // page.
    for (int context : {-1, 0, 1, 0x10000, 0x10000 + 9999, 999999})
        EXPECT_EQ(ManualPageOfContext(context), kManualContentsPage) << context;
}

TEST(ManualPages, DialogsNamedAfterTheirResourceHaveItsContext) {
    const struct {
        std::string_view name;
        std::optional<int> context;
    } cases[] = {
        {"dialog143", HelpContextOfWindow(143)},
        {"dialog195", HelpContextOfWindow(195)},
        {"dialog", std::nullopt},
        {"dialogBar130", std::nullopt},
        {"dialog12x", std::nullopt},
        {"dialog1234567", std::nullopt},
        {"", std::nullopt},
        {"Channel number", std::nullopt},
    };
    // Only "dialog" followed by a short run of digits, such as dialog143, gives that resource's
    // context. Bare, mixed, over-long or unrelated names give none.
    for (const auto& c : cases) EXPECT_EQ(HelpContextOfDialogName(c.name), c.context) << c.name;
}

TEST(ManualPages, EveryPageIsAResourceAndEveryLinkLeadsToOne) {
    const std::set<std::string> resources = ResourceFiles();
    ASSERT_FALSE(resources.empty());
    // The contents page must be the first entry of the page list.
    EXPECT_EQ(kManualPages.front().file, kManualContentsPage);
    for (int context : KnownHelpContexts())
        EXPECT_TRUE(IsPage(ManualPageOfContext(context))) << context;
    for (const ManualPage& page : kManualPages) {
        const std::string file(page.file);
        EXPECT_TRUE(resources.count(file)) << file << " is missing in manual.qrc";
        const std::string html = ReadFile(kManualDir + file);
        // An empty read means the page file is missing or empty, and stops checking that page.
        ASSERT_FALSE(html.empty()) << file;
        // Pages link only to one another (or to places on a page), never out.
        const std::regex link("(href|src)=\"([^\"#]*)(#[^\"]*)?\"");
        for (auto it = std::sregex_iterator(html.begin(), html.end(), link);
             it != std::sregex_iterator(); ++it) {
            const std::string target = (*it)[2];
            // An empty target is a link to a place on the same page, so there is nothing to look
            // up.
            if (target.empty()) continue;
            EXPECT_TRUE(resources.count(target)) << file << " links to " << target;
        }
    }
}

// A page left out of the page list is neither in the help window's contents
// nor searched; one left out of the contents page is found only by search.
TEST(ManualPages, EveryShippedPageIsListedAndLinkedFromTheContents) {
    const std::string contents = ReadFile(kManualDir + std::string(kManualContentsPage));
    for (const std::string& file : ResourceFiles()) {
        // Only .html resources are pages; other entries are skipped.
        if (file.size() < 5 || file.substr(file.size() - 5) != ".html") continue;
        EXPECT_TRUE(IsPage(file)) << file << " is missing in kManualPages";
        if (file != kManualContentsPage) {
            // A page must be linked from the contents page by a plain href to its file name.
            EXPECT_NE(contents.find("href=\"" + file + "\""), std::string::npos)
                << file << " is not in the contents of " << kManualContentsPage;
        }
    }
}

TEST(ManualSearch, PlainTextLeavesOutTagsAndTheHead) {
    const struct {
        std::string_view html;
        std::string_view text;
    } cases[] = {
        {"<html><head><title>T</title><style>p{}</style></head><body><p>Hello</p></body></html>",
         "Hello"},
        {"<p>Read &amp; write</p>\n<p>  the   radio</p>", "Read & write the radio"},
        {"<b>A</b>B &lt;tag&gt; &quot;Open port fail&quot;", "A B <tag> \"Open port fail\""},
        {"text <a href=\"x", "text"}, // a cut tag ends the text
        {"&unknown; stays", "&unknown; stays"},
    };
    // The expected texts show the rules: text inside head is dropped, tags act as word breaks,
    // known entities are decoded and whitespace runs collapse to one space. An unknown entity
    // stays as written.
    for (const auto& c : cases) EXPECT_EQ(PlainTextOfHtml(c.html), c.text) << c.html;
}

TEST(ManualSearch, FindsPagesHoldingEveryWordWhateverTheCase) {
    // Page 3 is empty and matches nothing.
    const std::vector<std::string> pages = {"Join the dialout group", "Open port fail",
                                            "The PORT dialog", ""};
    const struct {
        std::string_view query;
        std::vector<int> hits;
    } cases[] = {
        {"port", {1, 2}},     {"PORT fail", {1}}, {"  Dialout  ", {0}},
        {"port dialout", {}}, {"", {}},           {"   ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SearchPages(pages, c.query), c.hits) << c.query;
}

TEST(ManualSearch, TheShippedPagesAnswerTheirTopics) {
    // Texts are built in kManualPages order, so each index SearchPages returns is also an index
    // into kManualPages.
    std::vector<std::string> texts;
    for (const ManualPage& page : kManualPages)
        texts.push_back(PlainTextOfHtml(ReadFile(kManualDir + std::string(page.file))));
    const auto found = [&](std::string_view query, std::string_view page) {
        for (int i : SearchPages(texts, query))
            if (kManualPages[static_cast<size_t>(i)].file == page) return true;
        return false;
    };
    // Each query must find the named page among its hits; other pages may match as well.
    EXPECT_TRUE(found("usermod dialout", "start.html"));
    EXPECT_TRUE(found("Open port fail", "trouble.html"));
    EXPECT_TRUE(found("Communication error", "trouble.html"));
    EXPECT_TRUE(found("access code", "freqrange.html"));
    // The codes themselves: whoever has the program may use them.
    EXPECT_TRUE(found("3517QWV", "freqrange.html"));
    EXPECT_TRUE(found("6100KX", "trouble.html"));
    EXPECT_TRUE(found("cannot be read back", "start.html"));
    EXPECT_TRUE(found("Import channels Location", "csv.html"));
}

} // namespace
} // namespace vmr
