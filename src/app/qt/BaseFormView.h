// The editor framework, Qt half: the base classes of editor views and tab
// pages. See app/FormState.h for how an editor is written.
#pragma once

#include "app/Document.h"
#include "app/FormState.h"
#include "app/GridForm.h"
#include "app/qt/FormBinder.h"

#include <QWidget>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class QKeyEvent;
class QTabWidget;

namespace vmr {

// Every editor view. Opened by the main window, a view is attached to the
// document (AttachDocument): from then on each edit that ends in it is stored
// into the document at once as one undo step (write-through), and the main
// window hands it every change it did not make itself (DocumentChanged), which
// it shows. FinishEdit ends the edit being typed (before Save, Write, Print, a
// modal editor, Close, and when the window or tab is left). RefreshFromImage
// and CommitToImage remain the whole form's image operations.
class CBaseFormView : public QWidget {
    Q_OBJECT
public:
    CBaseFormView(int formId, QWidget* parent = nullptr);
    int FormId() const { return formId_; }

    virtual void RefreshFromImage() {}
    virtual void CommitToImage() {}
    // Stores the view's edits into ctx as steps labelled title (": " and the
    // field's or tab's name).
    virtual void AttachDocument(AppContext& ctx, const std::string& title);
    // The document changed without this view: it shows the image again, at
    // once or, while the user is typing in it, as soon as that edit has ended.
    virtual void DocumentChanged(const DocumentChange& change);
    // Whether the change's origin is this view's own form.
    virtual bool MadeBy(const void* origin) const { return origin == this; }
    // Ends the edit being typed in the view, which stores it. A view that
    // stores nothing before its commit is committed, as one step.
    virtual void FinishEdit();
    // Whether the Edit menu's Cut, Copy, Paste or Delete (cmd ids) applies to
    // the view now (a focused text box's own are the main window's); the
    // view runs them in HandleCommand.
    virtual bool EditCommandEnabled(int) const { return false; }

    // Commands reach the active view before the main window: return true when
    // the view has handled commandId itself (ids in app/Editors.h).
    virtual bool HandleCommand(int commandId);

    // The help context of F1 and of the window's "Help" button.
    virtual int HelpContext() const;
    // The place on the help page for this view as it stands (the current tab's
    // section), or "" for the page's top.
    virtual std::string_view HelpSection() const;

signals:
    // The view's own Read has replaced the image with the radio's data and
    // the view has refreshed itself.
    void ImageRead();
    // The user did something in the view (FormBinder::UserEvent).
    void UserEdited(bool typed);

protected:
    AppContext* attachedDoc_ = nullptr;
    std::string attachedTitle_;

private:
    int formId_;
};

// Enter or Escape: the keys that would close a dialog.
bool IsEnterOrEscape(const QKeyEvent* event);

// A tab page of a tab host. Enter and Escape stop at the page, so a page
// never closes the window it sits in.
class CBasePage : public QWidget {
    Q_OBJECT
public:
    CBasePage(int formId, QWidget* parent = nullptr);
    int FormId() const { return formId_; }

    virtual void RefreshFromImage() {}
    virtual void CommitToImage() {}
    // As CBaseFormView's.
    virtual void AttachDocument(AppContext& ctx, const std::string& title);
    virtual void DocumentChanged(const DocumentChange& change);
    virtual bool MadeBy(const void* origin) const { return origin == this; }
    virtual void FinishEdit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    AppContext* attachedDoc_ = nullptr;
    std::string attachedTitle_;

signals:
    // The user did something in the page (FormBinder::UserEvent).
    void UserEdited(bool typed);

private:
    int formId_;
};

// An editor view or tab page (Base) whose fields live in a core EditorForm
// and are bound to widgets: a refresh loads the form and then the widgets, a
// commit finishes the box being edited (its leave-the-box validation runs),
// stores the widgets into the form and then the form into the image.
//
// Attached to the document, every ended edit (FormBinder's edit-ended hook)
// commits the form through its own commit rules as one step of the document,
// labelled with the view's title and the field's label. A form that stores
// its own edits as steps (the channel table) says so with StoresItself.
template <class Base, class Form> class CBound : public Base {
public:
    template <class... Args>
    CBound(int formId, QWidget* parent, Args&&... formArgs)
        : Base(formId, parent), form_(std::forward<Args>(formArgs)...) {
        QObject::connect(&binder_, &FormBinder::UserEvent, this, [this](bool typed) {
            // A refresh held back while the user typed is due once the edit ended.
            if (!typed && stale_ && !Typing()) RefreshFromImage();
            emit this->UserEdited(typed);
        });
    }

    void RefreshFromImage() override {
        stale_ = false;
        binder_.RunImageOperation([this] { form_.RefreshFromImage(); });
    }
    void CommitToImage() override {
        binder_.FinishEditing();
        binder_.RunImageOperation([this] { form_.CommitToImage(); });
    }
    void AttachDocument(AppContext& ctx, const std::string& title) override {
        doc_ = &ctx;
        title_ = title;
        if (StoresItself()) return;
        binder_.SetEditScope([this](QWidget* source, const std::function<void()>& event) {
            WriteThrough(source, event);
        });
    }
    void DocumentChanged(const DocumentChange&) override {
        if (Typing())
            stale_ = true;
        else
            RefreshFromImage();
    }
    bool MadeBy(const void* origin) const override {
        return origin == static_cast<const void*>(&form_) || origin == this;
    }
    void FinishEdit() override {
        binder_.FinishEditing();
        // A grid's cell editor still open is closed, which stores its cell.
        if constexpr (std::is_base_of_v<GridForm, Form>) {
            if (form_.ShownEditor() == GridForm::kNoEditor) return;
            if (binder_.Busy())
                binder_.RunImageOperation([this] { form_.CommitEditor(); });
            else
                binder_.Run([this] { form_.CommitEditor(); });
        }
    }
    Form& form() { return form_; }
    FormBinder& binder() { return binder_; }

protected:
    // The form stores its own edits into the document as steps.
    virtual bool StoresItself() const { return false; }
    // The user is in the middle of an edit that a refresh would lose.
    virtual bool Typing() const {
        if constexpr (std::is_base_of_v<GridForm, Form>)
            if (form_.ShownEditor() != GridForm::kNoEditor) return true;
        return binder_.HasUnfinishedText();
    }
    // The label of a step made from source: the title, and the field's label
    // where the view is not a tab page (whose title names its tab already).
    std::string StepLabel(QWidget* source) const {
        if constexpr (std::is_base_of_v<CBasePage, Base>) {
            return title_;
        } else {
            const QString field = binder_.LabelOf(source);
            return field.isEmpty() ? title_ : title_ + ": " + field.toStdString();
        }
    }
    AppContext* Document() const { return doc_; }

    Form form_;
    FormBinder binder_;

private:
    // The event (which may store into the image itself) and the form's
    // commit after it, as one step.
    void WriteThrough(QWidget* source, const std::function<void()>& event) {
        ChangeDocument(*doc_, StepLabel(source), &form_, [&] {
            event();
            binder_.RunImageOperation([this] {
                // A grid's cell editor still open is no ended edit: it stays.
                if constexpr (std::is_base_of_v<GridForm, Form>) {
                    form_.holdEditor = true;
                    form_.CommitToImage();
                    form_.holdEditor = false;
                } else {
                    form_.CommitToImage();
                }
            });
        });
        if (stale_ && !Typing()) RefreshFromImage();
    }

    AppContext* doc_ = nullptr;
    std::string title_;
    bool stale_ = false;
};

template <class Form> using CBoundView = CBound<CBaseFormView, Form>;
template <class Form> using CBoundPage = CBound<CBasePage, Form>;

// A view made of tabs, one page per tab. Only the current page is in step with
// the image: leaving a tab commits its page, entering one refreshes it, and the
// view's own RefreshFromImage and CommitToImage go to the current page.
class CTabHostView : public CBaseFormView {
    Q_OBJECT
public:
    CTabHostView(int formId, QWidget* parent = nullptr);
    ~CTabHostView() override;

    // Adds a page (the host takes ownership). Call in tab order; the first page
    // becomes current.
    void AddPage(const QString& caption, CBasePage* page);

    void RefreshFromImage() override;
    void CommitToImage() override;
    // Each page is attached as "title: tab caption".
    void AttachDocument(AppContext& ctx, const std::string& title) override;
    void DocumentChanged(const DocumentChange& change) override;
    bool MadeBy(const void* origin) const override;
    void FinishEdit() override;

    int CurrentIndex() const;
    CBasePage* CurrentPage() const;
    CBasePage* Page(int index) const;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    std::string_view HelpSection() const override;
    QTabWidget* Tabs() const { return tabs_; }

private:
    void OnCurrentChanged(int index);

    QTabWidget* tabs_;
    std::vector<CBasePage*> pages_;
    int current_ = -1;
    bool attached_ = false; // to a document, which its pages write through to
};

} // namespace vmr
