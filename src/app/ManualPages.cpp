/*
 * Answers help requests by mapping context numbers to page files of the manual, and prepares pages
 * for the help window's search. A table is built on first use from fixed windows and commands,
 * plus one window entry and one command entry for each kEditors element. ManualPageOfContext scans
 * it in order, so the earliest entry for a number wins, and anything unknown goes to the contents
 * page. PlainTextOfHtml reduces a page to the words a reader sees, and SearchPages matches query
 * words against those texts.
 */
#include "app/ManualPages.h"

#include "app/Editors.h"

#include <algorithm>
#include <utility>

namespace vmr {

// The count in the type must match the entries listed; the order is the order of the contents,
// with the contents page first.
const std::array<ManualPage, 19> kManualPages = {{
    {"index.html", "Contents"},
    {"start.html", "Getting started"},
    {"mainwindow.html", "The main window"},
    {"channels.html", "Channel setting (the channel table)"},
    {"channeledit.html", "Channel edit"},
    {"vfo.html", "VFO"},
    {"scan.html", "Scan channel"},
    {"basic.html", "Basic setting"},
    {"freqrange.html", "Frequency range"},
    {"alarm.html", "Alarm"},
    {"model.html", "Model"},
    {"dtmf.html", "DTMF"},
    {"twotone.html", "2Tone"},
    {"fivetone.html", "5Tone"},
    {"csv.html", "Channel lists (CSV)"},
    {"text.html", "The codeplug as text (YAML)"},
    {"vmrtool.html", "The command-line tool vmrtool"},
    {"vmrsim.html", "The radio simulator vmrsim"},
    {"trouble.html", "Troubleshooting"},
}};

namespace {

struct ContextPage {
    int context;
    std::string_view file;
};

// Short wrappers keep the table readable. They are constexpr so W can also fill the static
// constexpr kSections below, which needs HelpContextOfWindow to be usable in a constant
// expression.
constexpr int W(int resourceId) {
    return HelpContextOfWindow(resourceId);
}
constexpr int C(int commandId) {
    return HelpContextOfCommand(commandId);
}

// The resource ids of windows that are not editors of their own: the child
// window's button bar, the About box, the port, transfer and password dialogs,
// the channel edit dialog, the channel table's form (its editor entry carries
// the command id), and the inner pages of the tabbed editors. The
// basic settings view asks by the bare numbers of its tabs.
constexpr int kButtonBar = 130, kAbout = 100, kPortDlg = 144, kTransferDlg = 145,
              kPasswordDlg = 181, kChannelEditDlg = 143, kChannelTableForm = 101,
              kFiveToneForm = 190, kDtmfCodePage = 205, kDtmfPttIdPage = 215,
              kTwoToneSystemPage = 141, kTwoToneContactPage = 142, kBasicOptionTab = 151,
              kBasicTotTab = 146, kBasicKeyTab = 175;

// Order matters, because ManualPageOfContext takes the first entry of a number, so these fixed
// entries come before any editor entry for the same number. The basic settings tab numbers go in
// bare, not through W, because that view asks by them.
std::vector<ContextPage> BuildTable() {
    std::vector<ContextPage> table = {
        {W(kMainFrameResource), "mainwindow.html"},
        {W(kButtonBar), "mainwindow.html"},
        {W(kAbout), "index.html"},
        {W(kPortDlg), "start.html"},
        {W(kTransferDlg), "start.html"},
        {W(kPasswordDlg), "trouble.html"},
        {W(kChannelEditDlg), "channeledit.html"},
        {W(kChannelTableForm), "channels.html"},
        {W(kFiveToneForm), "fivetone.html"},
        {W(kDtmfCodePage), "dtmf.html"},
        {W(kDtmfPttIdPage), "dtmf.html"},
        {W(kTwoToneSystemPage), "twotone.html"},
        {W(kTwoToneContactPage), "twotone.html"},
        {kBasicOptionTab, "basic.html"},
        {kBasicTotTab, "basic.html"},
        {kBasicKeyTab, "basic.html"},
        {C(cmd::kNew), "mainwindow.html"},
        {C(cmd::kOpen), "mainwindow.html"},
        {C(cmd::kSave), "mainwindow.html"},
        {C(cmd::kSaveAs), "mainwindow.html"},
        {C(cmd::kPrintSetup), "mainwindow.html"},
        {C(cmd::kPrint), "mainwindow.html"},
        {C(cmd::kPrintPreview), "mainwindow.html"},
        {C(cmd::kImportChannels), "csv.html"},
        {C(cmd::kExportChannels), "csv.html"},
        {C(cmd::kExportText), "text.html"},
        {C(cmd::kImportText), "text.html"},
        {C(cmd::kArrange), "mainwindow.html"},
        {C(cmd::kCascade), "mainwindow.html"},
        {C(cmd::kTile), "mainwindow.html"},
        {C(cmd::kExit), "mainwindow.html"},
        {C(cmd::kToolBar), "mainwindow.html"},
        {C(cmd::kStatusBar), "mainwindow.html"},
        {C(cmd::kTreeView), "mainwindow.html"},
        {C(cmd::kAbout), "index.html"},
        {C(cmd::kHelp), "index.html"},
        {C(cmd::kPort), "start.html"},
        {C(cmd::kRead), "start.html"},
        {C(cmd::kWrite), "start.html"},
    };
    // Every editor: its window (or dialog) and its command. The basic
    // settings view without a current tab asks by the editor's command id.
    for (const EditorInfo& e : kEditors) {
        // Each editor contributes two entries, one by its window and one by its command, both
        // naming the same page.
        table.push_back({W(e.formId), e.manualPage});
        table.push_back({C(e.commandId), e.manualPage});
    }
    return table;
}

// Built once, on the first call, and kept for the rest of the run; later calls return the same
// vector.
const std::vector<ContextPage>& Table() {
    static const std::vector<ContextPage> table = BuildTable();
    return table;
}

// Only ASCII A to Z change, so bytes of UTF-8 sequences pass through untouched and the lowered
// copy keeps the input's length.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerCopy(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

} // namespace

// A linear scan over the table; a number with no entry gives kManualContentsPage.
std::string_view ManualPageOfContext(int context) {
    for (const ContextPage& entry : Table())
        if (entry.context == context) return entry.file;
    return kManualContentsPage;
}

std::string_view ManualSectionOfContext(int context) {
    // The tabs' sections, named on their pages by these anchors.
    static constexpr std::pair<int, std::string_view> kSections[] = {
        {kBasicOptionTab, "option"},
        {kBasicTotTab, "tot"},
        {kBasicKeyTab, "key"},
        {W(kDtmfCodePage), "code"},
        {W(kDtmfPttIdPage), "pttid"},
        {W(kTwoToneSystemPage), "system"},
        {W(kTwoToneContactPage), "contact"},
    };
    // Any context without a section, including whole pages, gets an empty view, meaning the top of
    // its page.
    for (const auto& [number, section] : kSections)
        if (number == context) return section;
    return {};
}

std::optional<int> HelpContextOfDialogName(std::string_view objectName) {
    constexpr std::string_view kPrefix = "dialog";
    // substr clamps to the name's length, so a name shorter than the prefix just fails the
    // comparison.
    if (objectName.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    const std::string_view digits = objectName.substr(kPrefix.size());
    // At most five digits keeps id at 99999 or below, inside int. "dialog143" gives
    // HelpContextOfWindow(143), and leading zeros are accepted ("dialog0143" is 143), while a
    // sign, blank or other character gives none.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int id = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + (c - '0');
    }
    return HelpContextOfWindow(id);
}

std::vector<int> KnownHelpContexts() {
    std::vector<int> out;
    // Numbers come in table order; a number listed more than once appears each time.
    for (const ContextPage& entry : Table()) out.push_back(entry.context);
    return out;
}

std::string PlainTextOfHtml(std::string_view html) {
    // The head (title, style) is not what a reader sees.
    const std::string lower = LowerCopy(html);
    // Searched in the lowered copy so "<HEAD" is found too; lowering keeps the length, so the
    // positions hold in html.
    if (const size_t head = lower.find("<head"); head != std::string::npos) {
        const size_t end = lower.find("</head>", head);
        // 7 is the length of "</head>"; with no closing tag, everything from "<head" on is
        // dropped.
        const size_t stop = end == std::string::npos ? html.size() : end + 7;
        std::string rest(html.substr(0, head));
        rest.append(html.substr(stop));
        // Each round removes at least "<head", so the recursion ends once no head is left.
        return PlainTextOfHtml(rest);
    }
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'},  {"&lt;", '<'},   {"&gt;", '>'},
        {"&quot;", '"'}, {"&#39;", '\''}, {"&nbsp;", ' '}};
    std::string out;
    bool space = false;
    // White space is held back until the next visible character, so leading and trailing blanks
    // never appear and a run of them becomes one space.
    auto put = [&](char c) {
        const bool isSpace = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (isSpace) {
            space = !out.empty();
            return;
        }
        if (space) out.push_back(' ');
        space = false;
        out.push_back(c);
    };
    for (size_t i = 0; i < html.size();) {
        const char c = html[i];
        if (c == '<') {
            const size_t close = html.find('>', i);
            if (close == std::string_view::npos) break; // a cut tag shows nothing
            // A tag counts as a blank, so "a<br>b" gives "a b" while "<b>x</b>" gives just "x".
            put(' ');
            i = close + 1;
            continue;
        }
        if (c == '&') {
            bool decoded = false;
            for (const auto& [name, ch] : kEntities)
                if (html.substr(i, name.size()) == name) {
                    put(ch);
                    i += name.size();
                    decoded = true;
                    break;
                }
            // An unknown entity such as "&copy;" is not decoded; its '&' and the rest are copied
            // as text.
            if (decoded) continue;
        }
        put(c);
        ++i;
    }
    return out;
}

std::vector<int> SearchPages(const std::vector<std::string>& plainTexts, std::string_view query) {
    std::vector<std::string> words;
    const std::string q = LowerCopy(query);
    for (size_t i = 0; i < q.size();) {
        const size_t start = q.find_first_not_of(" \t", i);
        if (start == std::string::npos) break;
        // find_first_of returns npos for the last word, so the end is clamped to the query's
        // length.
        const size_t end = std::min(q.find_first_of(" \t", start), q.size());
        words.push_back(q.substr(start, end - start));
        i = end;
    }
    std::vector<int> hits;
    if (words.empty()) return hits;
    for (size_t p = 0; p < plainTexts.size(); ++p) {
        const std::string text = LowerCopy(plainTexts[p]);
        // Words match as substrings, not whole words: "chan" finds "channel". The query "Scan
        // VFO" gives "scan" and "vfo", and a page needs both.
        const bool all = std::all_of(words.begin(), words.end(), [&](const std::string& w) {
            return text.find(w) != std::string::npos;
        });
        if (all) hits.push_back(static_cast<int>(p));
    }
    return hits;
}

} // namespace vmr
