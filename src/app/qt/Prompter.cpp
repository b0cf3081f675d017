/*
 * Puts up the main window's questions, warnings, report box, bank choice and file dialogs with
 * Qt's standard dialogs. Every call is modal and returns only once the user has answered. Each
 * method turns the dialog's outcome into a plain value: an Answer, a bank index or a path, with
 * cancelling mapped to No or Cancel, -1 or empty text. All six file-name methods go through one
 * helper and differ only in title, filter and default suffix. The methods keep no state between
 * calls, so they may be called in any order.
 */
#include "app/qt/Prompter.h"

#include "app/Shell.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vmr {

Prompter::Answer Prompter::Ask(QWidget* parent, const QString& caption, const QString& text,
                               bool withCancel) {
    // Yes and No are always offered; Cancel is added only when asked for.
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel) buttons |= QMessageBox::Cancel;
    // The default button is Cancel when there is one, so Enter cancels a three-way question and
    // answers Yes to a two-way one.
    const auto b = QMessageBox::question(parent, caption, text, buttons,
                                         withCancel ? QMessageBox::Cancel : QMessageBox::Yes);
    if (b == QMessageBox::Yes) return Answer::Yes;
    if (b == QMessageBox::No) return Answer::No;
    // Any other button value counts as Cancel when Cancel was offered and as No otherwise.
    return withCancel ? Answer::Cancel : Answer::No;
}

void Prompter::Tell(QWidget* parent, const QString& caption, const QString& text) {
    // Shown with the warning icon; there is nothing to answer, so the button pressed is ignored.
    QMessageBox::warning(parent, caption, text, QMessageBox::Ok);
}

Prompter::Answer Prompter::AskAboutReport(QWidget* parent, const QString& caption,
                                          const QString& report, const QString& question) {
    // The dialog lives on the stack, and the layout, text box, label and buttons are all parented
    // to it, so they go with it when the method returns.
    QDialog dialog(parent);
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QPlainTextEdit(report, &dialog);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A fixed size whatever the report holds; it scrolls inside.
    const QFontMetrics metrics(text->font());
    // 72 character widths by 16 lines: with an 8-pixel 'x' and 15-pixel line spacing the box is
    // 576 by 240 pixels, whatever the report's length.
    text->setFixedSize(metrics.horizontalAdvance(QLatin1Char('x')) * 72,
                       metrics.lineSpacing() * 16);
    layout->addWidget(text);
    if (!question.isEmpty()) layout->addWidget(new QLabel(question, &dialog));
    // OK and Yes both emit accepted, and No emits rejected, so the two connections below serve
    // either set of buttons.
    auto* buttons = new QDialogButtonBox(
        question.isEmpty() ? QDialogButtonBox::Ok : QDialogButtonBox::Yes | QDialogButtonBox::No,
        &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Ties the dialog to its layout's size, so it cannot be resized away from the fixed text box.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Yes needs both acceptance and a question: an accepted OK-only dialog still gives No, as does
    // a dialog closed with Escape.
    return dialog.exec() == QDialog::Accepted && !question.isEmpty() ? Answer::Yes : Answer::No;
}

int Prompter::ChooseBank(QWidget* parent, const QString& caption) {
    // The list's order fixes the result: index 0 is bank A and index 1 is bank B.
    const QStringList banks = {QObject::tr("Bank A (channels 1-800)"),
                               QObject::tr("Bank B (channels 801-1600)")};
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(parent, caption, QObject::tr("Bank:"), banks, 0, false, &ok);
    if (!ok) return -1;
    // Looks the chosen text up in the same list, which gives 0 or 1.
    return static_cast<int>(banks.indexOf(chosen));
}

namespace {

const QString kListFilter = QStringLiteral("Channel lists (*.csv);;All Files (*)");
const QString kTextFilter = QStringLiteral("Codeplug texts (*.yaml *.yml);;All Files (*)");

QString RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& dir,
                      const QString& proposed,
                      const QString& filter = QString::fromLatin1(kFileFilter),
                      const QString& suffix = "dat", const QString& title = {}) {
    // A given title wins; otherwise the mode picks "Open" or "Save As".
    QFileDialog dialog(parent, !title.isEmpty()                  ? title
                               : mode == QFileDialog::AcceptOpen ? QObject::tr("Open")
                                                                 : QObject::tr("Save As"));
    dialog.setAcceptMode(mode);
    // Opening needs an existing file; saving may name a new one.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    // Added when a typed name has no suffix: "plan" saved from a list dialog becomes "plan.csv".
    dialog.setDefaultSuffix(suffix);
    // A folder that is not given, or no longer exists, is ignored and the dialog starts in its own
    // default folder.
    if (!dir.isEmpty() && QDir(dir).exists()) dialog.setDirectory(dir);
    if (!proposed.isEmpty()) dialog.selectFile(proposed);
    // Cancel, or an accept with no file selected, gives empty text, which the callers read as
    // cancelling.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

// Codeplug files take the helper's default filter and the "dat" suffix.
QString Prompter::OpenFileName(QWidget* parent, const QString& dir) {
    return RunFileDialog(parent, QFileDialog::AcceptOpen, dir, {});
}

QString Prompter::SaveFileName(QWidget* parent, const QString& dir, const QString& proposed) {
    return RunFileDialog(parent, QFileDialog::AcceptSave, dir, proposed);
}

QString Prompter::OpenListName(QWidget* parent, const QString& dir) {
    return RunFileDialog(parent, QFileDialog::AcceptOpen, dir, {}, kListFilter, "csv",
                         QObject::tr("Import channels"));
}

QString Prompter::SaveListName(QWidget* parent, const QString& dir, const QString& proposed) {
    return RunFileDialog(parent, QFileDialog::AcceptSave, dir, proposed, kListFilter, "csv",
                         QObject::tr("Export channels"));
}

QString Prompter::OpenTextName(QWidget* parent, const QString& dir) {
    return RunFileDialog(parent, QFileDialog::AcceptOpen, dir, {}, kTextFilter, "yaml",
                         QObject::tr("Import from text"));
}

QString Prompter::SaveTextName(QWidget* parent, const QString& dir, const QString& proposed) {
    return RunFileDialog(parent, QFileDialog::AcceptSave, dir, proposed, kTextFilter, "yaml",
                         QObject::tr("Export as text"));
}

} // namespace vmr
