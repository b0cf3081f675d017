// The manual shipped with the program: its pages in contents order, which page
// answers a help request of a given context number, and the plain-text search
// over the pages that the help window offers.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vmr {

struct ManualPage {
    std::string_view file;  // file name in the manual folder, e.g. "vfo.html"
    std::string_view title; // the entry of the contents
};

// In contents order; the first is the contents page itself.
extern const std::array<ManualPage, 19> kManualPages;

// The contents page, where every number the manual has no page for goes.
constexpr std::string_view kManualContentsPage = "index.html";

// The page for a help context number (app/Editors.h: HelpContextOfWindow,
// HelpContextOfCommand, and the basic settings tabs' own numbers).
std::string_view ManualPageOfContext(int context);

// The place on its page for a help context that is one part of a page (a tab
// of a tabbed editor: "tot" on the basic settings page), or "" for the top.
std::string_view ManualSectionOfContext(int context);

// The help context of a dialog named after its resource, "dialog<id>" (as the
// editors' modal dialogs are); none for any other name.
std::optional<int> HelpContextOfDialogName(std::string_view objectName);

// Every context number the table knows, for the tests and the help window.
std::vector<int> KnownHelpContexts();

// The text a reader sees of an HTML page: tags and the head left out, the
// common entities decoded, runs of white space made one space.
std::string PlainTextOfHtml(std::string_view html);

// The indices of the pages whose text holds every word of query, compared
// without regard to the case of ASCII letters. An empty query finds nothing.
std::vector<int> SearchPages(const std::vector<std::string>& plainTexts, std::string_view query);

} // namespace vmr
