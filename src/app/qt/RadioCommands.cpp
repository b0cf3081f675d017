#include "app/qt/RadioCommands.h"

#include "app/AppContext.h"
#include "app/Backup.h"
#include "app/Document.h"
#include "app/qt/MainFrame.h"
#include "link/qt/PortDlg.h"
#include "link/qt/TransferDlg.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>

#include <filesystem>

namespace vmr {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Keeps a copy of the image that came from or goes to the radio in the data
// folder's backups; empty text when it was saved, else why not.
QString SaveTransferBackup(const AppContext& ctx, BackupKind kind) {
    if (ctx.settings.DataDir.empty()) return QStringLiteral("no data folder is set");
    const BackupResult r =
        SaveBackup(std::filesystem::path(ctx.settings.DataDir) / kBackupFolderName,
                   ctx.settings.ModelName, LocalBackupTimeNow(), kind, ctx.image, ctx.tones);
    return r.ok ? QString() : Q(r.error);
}

// The main window hears how the transfer ended; a window of another kind (a
// view tested on its own) only shows the message.
void ReportTransferEnd(QWidget* parent, const QString& status, const QString& message) {
    if (auto* frame = qobject_cast<CMainFrame*>(parent ? parent->window() : nullptr)) {
        frame->OnTransferEnded(status, message);
        return;
    }
    if (!message.isEmpty())
        QMessageBox::warning(parent, QCoreApplication::applicationName(), message);
}

} // namespace

bool RunTransferDialog(TransferDirection direction, AppContext& ctx, QWidget* parent) {
    CTransferDlg dialog(direction, ctx.image, Q(ctx.settings.ComPort), parent);
    QString backupError;
    if (direction == TransferDirection::Write) {
        dialog.SetVerifyAfterWrite(ctx.settings.VerifyAfterWrite);
        // The image as it is about to be sent, before the write stamps its date.
        dialog.SetBeforeTransfer([&] { backupError = SaveTransferBackup(ctx, BackupKind::Write); });
    }
    dialog.exec();
    if (!dialog.Succeeded()) {
        // The dialog's own message boxes have spoken; the status bar keeps
        // the word of what happened.
        const QString status = Q(TransferFailureStatus(direction, dialog.Result().outcome));
        if (auto* frame = qobject_cast<CMainFrame*>(parent ? parent->window() : nullptr))
            frame->OnTransferFailed(status);
        return false;
    }
    // The image as read, before anything has touched it.
    if (direction == TransferDirection::Read)
        backupError = SaveTransferBackup(ctx, BackupKind::Read);
    // The radio now holds what the program holds.
    MarkClean(ctx);

    QStringList message;
    if (!backupError.isEmpty())
        message << QStringLiteral("The transfer went on without a backup.\n%1").arg(backupError);
    if (const std::string verify = VerifyFailureMessage(dialog.Result()); !verify.empty())
        message << Q(verify);
    ReportTransferEnd(parent, Q(TransferEndStatus(direction, dialog.Result())),
                      message.join(QStringLiteral("\n\n")));
    return true;
}

bool RunPortDialog(AppContext& ctx, QWidget* parent) {
    CPortDlg dialog(QString::fromStdString(ctx.settings.ComPort), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    ctx.settings.ComPort = dialog.ChosenPort().toStdString();
    return true;
}

} // namespace vmr
