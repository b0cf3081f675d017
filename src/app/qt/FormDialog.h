// A modal dialog over one core form (see app/FormState.h).
#pragma once

#include "app/qt/FormBinder.h"
#include "app/qt/FormWidgets.h"

#include <QDialog>
#include <QKeyEvent>

#include <utility>

namespace vmr {

// A modal dialog over one form, without OK or Cancel: Enter and Escape neither
// close it nor press a button, and closing it commits the box being edited as
// if it lost the focus (also when the dialog's window no longer has the
// focus), then runs the form's Close once.
template <class Form> class CFormDialog : public QDialog {
public:
    template <class... Args>
    explicit CFormDialog(QWidget* parent, Args&&... args)
        : QDialog(parent), form_(std::forward<Args>(args)...) {}

    Form& form() { return form_; }
    FormBinder& binder() { return binder_; }

    void done(int result) override {
        if (!closed_) {
            closed_ = true;
            if (QWidget* w = focusWidget()) w->clearFocus();
            binder_.FinishEditing();
            runner_.Run([this] { form_.Close(); });
        }
        QDialog::done(result);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The boxes that commit on Enter have done so before the key arrives.
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
        }
    }

    Form form_;
    FormBinder binder_;
    FormRunner runner_{binder_};

private:
    bool closed_ = false;
};

} // namespace vmr
