#include "app/qt/BaseFormView.h"

#include "app/Editors.h"
#include "app/ManualPages.h"

#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vmr {

CBaseFormView::CBaseFormView(int formId, QWidget* parent) : QWidget(parent), formId_(formId) {}

bool CBaseFormView::HandleCommand(int) {
    return false;
}

int CBaseFormView::HelpContext() const {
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
    connect(page, &CBasePage::UserEdited, this, &CBaseFormView::UserEdited);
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

bool CTabHostView::StoreForCheck() {
    CBasePage* page = CurrentPage();
    return page && page->StoreForCheck();
}

std::string_view CTabHostView::HelpSection() const {
    const CBasePage* page = CurrentPage();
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
    return index >= 0 && index < PageCount() ? pages_[index] : nullptr;
}

void CTabHostView::OnCurrentChanged(int index) {
    if (index == current_) return;
    if (CBasePage* left = CurrentPage()) left->CommitToImage();
    current_ = index;
    if (CBasePage* entered = CurrentPage()) entered->RefreshFromImage();
}

} // namespace vmr
