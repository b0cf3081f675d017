/*
 * Shows the program's HTML manual from Qt resources in a window of its own, with a contents tree,
 * a search box with a result list, and a browser. The constructor fills the contents tree from
 * kManualPages and keeps each page's plain text in texts_, in the same order, for Search to look
 * through. ShowPage is the one way a page is shown: contents clicks, search results, links inside
 * the manual and outside callers all end there. It falls back to the contents page for a file the
 * manual does not list, and it keeps the contents selection in step with the page shown.
 */
#include "app/qt/HelpWindow.h"

#include "app/ManualPages.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

// The manual's resources live in a static library, so they are registered by
// hand, once (outside any namespace, as the registration requires).
static void RegisterManualResources() {
    // The static's initializer runs only on the first call, so building a second window does not
    // register the resources again.
    static const bool registered = [] {
        Q_INIT_RESOURCE(manual);
        return true;
    }();
    (void)registered;
}

namespace vmr {

namespace {

// Every page's address is this root plus its file name; OnLink tells manual links apart by this
// qrc scheme.
const QString kRoot = QStringLiteral("qrc:/manual/");

// The length is passed along, so a view that does not end in a null is read correctly.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Only the files listed in kManualPages count as pages; ShowPage and OnLink refuse every other
// name.
bool IsPage(const QString& file) {
    for (const ManualPage& p : kManualPages)
        if (Q(p.file) == file) return true;
    return false;
}

} // namespace

CHelpWindow::CHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    RegisterManualResources();
    setWindowTitle(tr("VMR Programmer Help"));
    setObjectName("helpWindow");
    // Left open, the manual must not keep the program running once the main
    // window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(900, 640);

    auto* splitter = new QSplitter(this);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    search_ = new QLineEdit(left);
    search_->setPlaceholderText(tr("Search"));
    search_->setClearButtonEnabled(true);
    leftLayout->addWidget(search_);
    resultList_ = new QListWidget(left);
    // Hidden until Search sees text that is not blank.
    resultList_->hide();
    leftLayout->addWidget(resultList_);
    contents_ = new QTreeWidget(left);
    contents_->setHeaderHidden(true);
    contents_->setRootIsDecorated(false);
    leftLayout->addWidget(contents_, 1);

    browser_ = new QTextBrowser(splitter);
    // Links are followed here, inside the manual only.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    splitter->addWidget(left);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 660});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    // Entry i of texts_ belongs to entry i of kManualPages; a page that fails to open still gets
    // an entry, so the order holds.
    for (const ManualPage& page : kManualPages) {
        auto* item = new QTreeWidgetItem(contents_, {Q(page.title)});
        item->setData(0, Qt::UserRole, Q(page.file));
        QFile file(QStringLiteral(":/manual/") + Q(page.file));
        std::string html;
        if (file.open(QIODevice::ReadOnly)) html = file.readAll().toStdString();
        texts_.push_back(PlainTextOfHtml(html));
    }

    connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item) ShowPage(item->data(0, Qt::UserRole).toString());
    });
    // Activation by keyboard shows the page just as a click does.
    connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (item) ShowPage(item->data(0, Qt::UserRole).toString());
    });
    connect(search_, &QLineEdit::textChanged, this, &CHelpWindow::Search);
    connect(resultList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!item) return;
        ShowPage(item->data(Qt::UserRole).toString());
        // Mark the first word searched for on the page.
        const QString word = search_->text().simplified().section(' ', 0, 0);
        if (!word.isEmpty()) browser_->find(word);
    });
    connect(browser_, &QTextBrowser::anchorClicked, this, &CHelpWindow::OnLink);

    // The window opens at the contents page, so the browser already has a source before any
    // request comes in.
    ShowPage(Q(kManualContentsPage));
}

void CHelpWindow::ShowPage(const QString& file, const QString& section) {
    // An unknown file such as "gone.html" asked for with section "x" shows the contents page and
    // drops the section, which belonged to the other page.
    const QString page = IsPage(file) ? file : Q(kManualContentsPage);
    // Loading again only when the page changes keeps the browser's place; an empty source means
    // nothing has loaded yet, even if current_ already names the page.
    if (page != current_ || browser_->source().isEmpty()) browser_->setSource(QUrl(kRoot + page));
    current_ = page;
    section_ = page == file ? section : QString();
    // Without a section the page starts at its top, even when it was already shown scrolled.
    if (section_.isEmpty())
        browser_->verticalScrollBar()->setValue(0);
    else
        browser_->scrollToAnchor(section_);
    SelectInContents(page);
}

void CHelpWindow::Search(const QString& text) {
    resultList_->clear();
    results_.clear();
    // SearchPages answers with indexes into texts_, which are indexes into kManualPages too.
    for (int i : SearchPages(texts_, text.toStdString())) {
        const ManualPage& page = kManualPages[static_cast<size_t>(i)];
        auto* item = new QListWidgetItem(Q(page.title), resultList_);
        item->setData(Qt::UserRole, Q(page.file));
        results_ << Q(page.file);
    }
    // Text of spaces alone hides the list, just as empty text does.
    const bool searching = !text.trimmed().isEmpty();
    resultList_->setVisible(searching);
    if (searching && results_.isEmpty()) {
        auto* none = new QListWidgetItem(tr("No page holds these words."), resultList_);
        // The note is shown disabled, so it cannot be selected.
        none->setFlags(Qt::NoItemFlags);
    }
}

void CHelpWindow::OnLink(const QUrl& url) {
    // Pages and places on them; anything outside the manual is not opened.
    const QUrl target = browser_->source().resolved(url);
    if (target.scheme() != QLatin1String("qrc")) return;
    // The file name is the last segment of the path.
    const QString file = target.path().section('/', -1);
    if (!IsPage(file)) return;
    ShowPage(file, target.fragment());
}

void CHelpWindow::SelectInContents(const QString& file) {
    for (int i = 0; i < contents_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = contents_->topLevelItem(i);
        // Items are matched on the file kept in their UserRole; a file without an item leaves the
        // selection as it was.
        if (item->data(0, Qt::UserRole).toString() == file) {
            contents_->setCurrentItem(item);
            return;
        }
    }
}

} // namespace vmr
