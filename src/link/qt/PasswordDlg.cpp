/*
 * Asks for an access code of at most eight characters in a masked field, in a modal dialog whose
 * OK runs the check itself. The caller sees Accepted only when the entered text matches; a wrong
 * code ends the dialog the same way Cancel does.
 */
#include "link/qt/PasswordDlg.h"

#include "link/TransferWorker.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vmr {

CPasswordDlg::CPasswordDlg(QWidget* parent) : QDialog(parent), edit_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("dialog181")); // F1 finds its manual page by the name
    setWindowTitle(QStringLiteral("Password"));
    setModal(true);
    edit_->setObjectName(QStringLiteral("password"));
    edit_->setEchoMode(QLineEdit::Password);
    edit_->setMaxLength(8);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPasswordDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPasswordDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Password"), this));
    layout->addWidget(edit_);
    layout->addWidget(buttons);
    edit_->setFocus();
}

// A mismatch closes the dialog instead of letting the user try again.
void CPasswordDlg::accept() {
    if (AccessCodeMatches(edit_->text().toStdString()))
        QDialog::accept();
    else
        QDialog::reject();
}

} // namespace vmr
