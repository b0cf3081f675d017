/*
 * Implements the editor base classes. Views and pages keep the document and title given by
 * AttachDocument. Their FinishEdit wraps the whole CommitToImage in one ChangeDocument step, or
 * simply commits when no document is attached. CTabHostView sends refresh, commit, document
 * changes and FinishEdit to its current page only; on a tab switch it stores the page left before
 * refreshing the one entered.
 */
#include "app/qt/BaseFormView.h"

#include "app/Editors.h"
#include "app/ManualPages.h"

#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vmr {

CBaseFormView::CBaseFormView(int formId, QWidget* parent) : QWidget(parent), formId_(formId) {}

bool CBaseFormView::HandleCommand(int) {
    // Handles nothing, so every command goes on to the main window.
    return false;
}

void CBaseFormView::AttachDocument(AppContext& ctx, const std::string& title) {
    attachedDoc_ = &ctx;
    attachedTitle_ = title;
}

void CBaseFormView::DocumentChanged(const DocumentChange&) {
    RefreshFromImage();
}

void CBaseFormView::FinishEdit() {
    // The origin passed is this, which is the value MadeBy compares against.
    if (attachedDoc_)
        ChangeDocument(*attachedDoc_, attachedTitle_, this, [this] { CommitToImage(); });
    else
        CommitToImage();
}

void CBasePage::AttachDocument(AppContext& ctx, const std::string& title) {
    attachedDoc_ = &ctx;
    attachedTitle_ = title;
}

void CBasePage::DocumentChanged(const DocumentChange&) {
    RefreshFromImage();
}

void CBasePage::FinishEdit() {
    if (attachedDoc_)
        ChangeDocument(*attachedDoc_, attachedTitle_, this, [this] { CommitToImage(); });
    else
        CommitToImage();
}

int CBaseFormView::HelpContext() const {
    // The help context is looked up from the form id given at construction.
    return HelpContextOfWindow(formId_);
}

std::string_view CBaseFormView::HelpSection() const {
    return ManualSectionOfContext(HelpContext());
}

CBasePage::CBasePage(int formId, QWidget* parent) : QWidget(parent), formId_(formId) {}

bool IsEnterOrEscape(const QKeyEvent* event) {
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

void CBasePage::keyPressEvent(QKeyEvent* event) {
    // Accepting the key stops it here, so it never reaches a parent dialog's default or cancel
    // button.
    if (IsEnterOrEscape(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

CTabHostView::CTabHostView(int formId, QWidget* parent)
    : CBaseFormView(formId, parent), tabs_(new QTabWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tabs_);
    connect(tabs_, &QTabWidget::currentChanged, this, &CTabHostView::OnCurrentChanged);
}

CTabHostView::~CTabHostView() {
    // The pages go after this object: a box losing the focus on its way out
    // must not reach a view that is no longer one.
    for (CBasePage* page : pages_) disconnect(page, nullptr, this, nullptr);
}

void CTabHostView::AddPage(const QString& caption, CBasePage* page) {
    pages_.push_back(page);
    // The page's user events are relayed as the host's own signal.
    connect(page, &CBasePage::UserEdited, this, &CBaseFormView::UserEdited);
    // Blocking signals keeps addTab and setCurrentIndex from calling OnCurrentChanged on the first
    // page; current_ is set here by hand instead, with no commit or refresh.
    const QSignalBlocker block(tabs_);
    tabs_->addTab(page, caption);
    if (current_ < 0) {
        current_ = 0;
        tabs_->setCurrentIndex(0);
    }
}

void CTabHostView::RefreshFromImage() {
    if (CBasePage* page = CurrentPage()) page->RefreshFromImage();
}

void CTabHostView::CommitToImage() {
    if (CBasePage* page = CurrentPage()) page->CommitToImage();
}

void CTabHostView::AttachDocument(AppContext& ctx, const std::string& title) {
    // Once set, every later tab switch ends the left page's edit with FinishEdit instead of a bare
    // commit.
    attached_ = true;
    for (int i = 0; i < PageCount(); ++i)
        pages_[static_cast<std::size_t>(i)]->AttachDocument(
            ctx, title + ": " + tabs_->tabText(i).remove('&').toStdString());
}

void CTabHostView::DocumentChanged(const DocumentChange& change) {
    // Only the current page is in step with the image; the others refresh
    // when they are entered.
    if (CBasePage* page = CurrentPage()) page->DocumentChanged(change);
}

bool CTabHostView::MadeBy(const void* origin) const {
    // True for the host itself or any of its pages, current or not.
    if (origin == this) return true;
    return std::any_of(pages_.begin(), pages_.end(),
                       [origin](const CBasePage* p) { return p->MadeBy(origin); });
}

void CTabHostView::FinishEdit() {
    if (CBasePage* page = CurrentPage()) page->FinishEdit();
}

std::string_view CTabHostView::HelpSection() const {
    const CBasePage* page = CurrentPage();
    // Falls back to the host's own section when there is no page or the page's section is empty.
    const std::string_view section =
        page ? ManualSectionOfContext(HelpContextOfWindow(page->FormId())) : std::string_view();
    return section.empty() ? CBaseFormView::HelpSection() : section;
}

int CTabHostView::CurrentIndex() const {
    return current_;
}

CBasePage* CTabHostView::CurrentPage() const {
    return Page(current_);
}

CBasePage* CTabHostView::Page(int index) const {
    // Before the first page is added current_ is -1, which gives nullptr.
    return index >= 0 && index < PageCount() ? pages_[index] : nullptr;
}

void CTabHostView::OnCurrentChanged(int index) {
    if (index == current_) return;
    // The page left ends the edit being typed in it, which stores it: what
    // it shows is stored already. A host without a document commits it.
    if (CBasePage* left = CurrentPage()) {
        if (attached_)
            left->FinishEdit();
        else
            left->CommitToImage();
    }
    // current_ moves before the refresh, so the entered page is already current while it loads.
    current_ = index;
    if (CBasePage* entered = CurrentPage()) entered->RefreshFromImage();
}

} // namespace vmr
