/*
 * A modal Qt dialog that writes the current codeplug to several radios at once. It shows a table
 * of checkable ports with a progress bar and a result for each, a field for adding a port, a
 * per-radio CSV table and a verify box. OnStart reads the table, has the form prepare one image
 * and tone set per radio, saves backups, disables the inputs and starts a worker QThread that runs
 * RunFleet. FleetSinkBridge queues each report onto the dialog's thread through a shared
 * FleetDialogLink. The worker's last queued call, OnFleetEnded, joins the thread and re-enables
 * the controls.
 */
#include "link/qt/FleetDlg.h"

#include "app/Backup.h"
#include "app/qt/RadioCommands.h"
#include "link/qt/SerialPort.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <filesystem>
#include <mutex>

namespace vmr {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The order matches the header labels set in the constructor.
enum Column { kPortColumn, kAdapterColumn, kProgressColumn, kResultColumn };

} // namespace

// What the workers may reach of the dialog; cleared before the dialog goes.
struct FleetDialogLink {
    // The dialog pointer is read and cleared only under this mutex. The shared_ptr keeps the link
    // itself alive in the worker after the dialog is gone.
    std::mutex mutex;
    CFleetDlg* dialog = nullptr;
};

// The workers' side: every report is queued to the dialog's thread.
class FleetSinkBridge : public FleetSink {
public:
    explicit FleetSinkBridge(std::shared_ptr<FleetDialogLink> link) : link_(std::move(link)) {}

    // The last argument is not used. The lambda captures by value, so the numbers survive until
    // the dialog's thread runs it.
    void Progress(std::size_t radio, FleetPhase phase, int position, int upper,
                  std::int64_t) override {
        Post([=](CFleetDlg& d) {
            d.form_.OnProgress(radio, phase, position, upper);
            d.ShowRow(d.form_.RowOfRadio(radio));
        });
    }
    void Finished(std::size_t radio, const FleetRadioResult& result) override {
        Post([=](CFleetDlg& d) {
            d.form_.OnFinished(radio, result);
            d.ShowRow(d.form_.RowOfRadio(radio));
        });
    }

private:
    // The lock is held across the check and the queuing, so the destructor cannot clear the
    // pointer in between. Passing d as the context makes the call run on d's thread.
    void Post(std::function<void(CFleetDlg&)> call) {
        const std::lock_guard<std::mutex> lock(link_->mutex);
        CFleetDlg* d = link_->dialog;
        if (!d) return;
        QMetaObject::invokeMethod(
            d, [d, call = std::move(call)] { call(*d); }, Qt::QueuedConnection);
    }
    std::shared_ptr<FleetDialogLink> link_;
};

CFleetDlg::CFleetDlg(AppContext& ctx, const std::vector<SerialPortInfo>& found, PortMaker makePort,
                     QWidget* parent)
    : QDialog(parent), ctx_(ctx), makePort_(std::move(makePort)), table_(new QTableWidget(this)),
      addPort_(new QLineEdit(this)), tablePath_(new QLineEdit(this)),
      verify_(new QCheckBox(QStringLiteral("Verify each radio after the write"), this)),
      summary_(new QLabel(this)), start_(new QPushButton(QStringLiteral("Start"), this)),
      exit_(new QPushButton(QStringLiteral("Exit"), this)),
      link_(std::make_shared<FleetDialogLink>()) {
    link_->dialog = this;
    // With no maker given, each radio gets a new SerialPort; a caller can pass its own maker
    // instead.
    if (!makePort_) makePort_ = [](const std::string&) { return std::make_unique<SerialPort>(); };
    form_.LoadPorts(found, ctx.settings.ComPort);
    form_.verify = ctx.settings.VerifyAfterWrite;
    setObjectName(QStringLiteral("fleetDialog"));
    setWindowTitle(QStringLiteral("Write to several radios"));
    setModal(true);

    table_->setObjectName(QStringLiteral("radios"));
    table_->setColumnCount(4);
    table_->setHorizontalHeaderLabels({QStringLiteral("Port"), QStringLiteral("Adapter"),
                                       QStringLiteral("Progress"), QStringLiteral("Result")});
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    // Only the port column carries a check state, so only its toggles reach the form. ShowRows
    // blocks the table's signals, so rebuilding the rows does not echo back here.
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() != kPortColumn) return;
        form_.SetChecked(static_cast<std::size_t>(item->row()), item->checkState() == Qt::Checked);
    });

    addPort_->setObjectName(QStringLiteral("addPort"));
    addPort_->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));
    auto* add = new QPushButton(QStringLiteral("Add port"), this);
    add->setObjectName(QStringLiteral("add"));
    // This button and Browse do not turn default on Enter; Start stays the only default button.
    add->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &CFleetDlg::OnAddPort);
    // Enter in the box adds its port; it must not also press "Start".
    addPort_->installEventFilter(this);
    tablePath_->setObjectName(QStringLiteral("table"));
    tablePath_->setPlaceholderText(QStringLiteral("none: every radio gets the codeplug as it is"));
    auto* browse = new QPushButton(QStringLiteral("Browse…"), this);
    browse->setObjectName(QStringLiteral("browse"));
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &CFleetDlg::OnBrowse);
    verify_->setObjectName(QStringLiteral("verify"));
    verify_->setChecked(form_.verify);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    start_->setObjectName(QStringLiteral("start"));
    start_->setDefault(true);
    exit_->setObjectName(QStringLiteral("exit"));
    exit_->setAutoDefault(false);
    connect(start_, &QPushButton::clicked, this, &CFleetDlg::OnStart);
    connect(exit_, &QPushButton::clicked, this, &CFleetDlg::reject);

    auto* addRow = new QHBoxLayout;
    addRow->addWidget(addPort_);
    addRow->addWidget(add);
    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(tablePath_);
    tableRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Another port:"), addRow);
    form->addRow(QStringLiteral("Per-radio table:"), tableRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addWidget(exit_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(form);
    layout->addWidget(verify_);
    layout->addWidget(summary_);
    layout->addLayout(buttons);
    resize(720, 420);
    ShowRows();
}

CFleetDlg::~CFleetDlg() {
    {
        // The pointer is cleared before the wait, so no report or end notice is queued to a dialog
        // that is being destroyed.
        const std::lock_guard<std::mutex> lock(link_->mutex);
        link_->dialog = nullptr;
    }
    if (worker_) {
        // Torn down under a running fleet: stop every radio and wait.
        cancel_ = true;
        worker_->wait();
        delete worker_;
    }
}

QString CFleetDlg::SummaryText() const {
    return summary_->text();
}

void CFleetDlg::ShowRows() {
    // Setting check states while rebuilding would otherwise fire itemChanged and call SetChecked
    // for every row.
    const QSignalBlocker block(table_);
    table_->setRowCount(static_cast<int>(form_.Rows().size()));
    for (std::size_t r = 0; r < form_.Rows().size(); ++r) {
        const FleetForm::Row& row = form_.Rows()[r];
        const int i = static_cast<int>(r);
        // Every row is rebuilt from the form: the port item is checkable but not editable, and the
        // progress bar runs from 0 to 100 in percent.
        auto* port = new QTableWidgetItem(Q(row.port));
        port->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        port->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
        table_->setItem(i, kPortColumn, port);
        table_->setItem(i, kAdapterColumn, new QTableWidgetItem(Q(row.description)));
        auto* bar = new QProgressBar(table_);
        bar->setRange(0, 100);
        table_->setCellWidget(i, kProgressColumn, bar);
        table_->setItem(i, kResultColumn, new QTableWidgetItem);
        ShowRow(r);
    }
    table_->resizeColumnsToContents();
}

void CFleetDlg::ShowRow(std::size_t r) {
    // A row index outside either the form's rows or the table's rows is ignored, so a report for
    // such a row changes nothing.
    if (r >= form_.Rows().size() || static_cast<int>(r) >= table_->rowCount()) return;
    const FleetForm::Row& row = form_.Rows()[r];
    const int i = static_cast<int>(r);
    if (auto* bar = qobject_cast<QProgressBar*>(table_->cellWidget(i, kProgressColumn))) {
        bar->setValue(row.percent);
        // Waiting and Done show only the percentage; any other phase puts its name before it.
        bar->setFormat(row.phase == FleetPhase::Waiting || row.phase == FleetPhase::Done
                           ? QStringLiteral("%p%")
                           : Q(FleetPhaseName(row.phase)) + QStringLiteral(" %p%"));
    }
    if (QTableWidgetItem* result = table_->item(i, kResultColumn)) result->setText(Q(row.result));
}

bool CFleetDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == addPort_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true consumes the key, so Enter adds the port without also pressing the
        // default Start button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnAddPort();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CFleetDlg::OnAddPort() {
    // No port can be added while a fleet is running.
    if (form_.Running()) return;
    const std::string error = form_.AddPort(addPort_->text().trimmed().toStdString());
    // The form's error text replaces the summary, and an empty text clears it. The field is kept
    // on error so the user can correct it.
    summary_->setText(Q(error));
    if (error.empty()) addPort_->clear();
    ShowRows();
}

void CFleetDlg::OnBrowse() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Per-radio table"), {},
                                     QStringLiteral("CSV tables (*.csv);;All files (*)"));
    if (!path.isEmpty()) tablePath_->setText(path);
}

void CFleetDlg::OnStart() {
    // A second press while the fleet runs starts nothing.
    if (form_.Running()) return;
    form_.verify = verify_->isChecked();
    form_.tablePath = tablePath_->text().trimmed().toStdString();
    std::string tableText;
    if (!form_.tablePath.empty()) {
        QFile file(Q(form_.tablePath));
        // An unreadable table stops the start before anything is prepared or backed up.
        if (!file.open(QIODevice::ReadOnly)) {
            summary_->setText(QStringLiteral("%1 cannot be read: %2")
                                  .arg(Q(form_.tablePath), file.errorString()));
            return;
        }
        tableText = file.readAll().toStdString();
    }
    // Prepare fills radios_ and tones_. A non-empty return is a message to show, and nothing is
    // started.
    const std::string problem = form_.Prepare(ctx_.image, ctx_.tones, tableText, radios_, tones_);
    if (!problem.empty()) {
        summary_->setText(Q(problem));
        return;
    }
    // Each radio's image as it is about to be sent, under its port's name.
    backupNote_.clear();
    // Backups are made after Prepare, one per radio, named from the model and the port's last path
    // part, so "/dev/ttyUSB0" gives "ttyUSB0". A failed backup is only noted and does not stop the
    // write. With no data folder, one note replaces all the backups.
    for (std::size_t i = 0; i < radios_.size(); ++i) {
        if (ctx_.settings.DataDir.empty()) {
            backupNote_ = QStringLiteral("No backups: no data folder is set.");
            break;
        }
        const std::string label = std::filesystem::path(radios_[i].port).filename().string();
        const BackupResult r =
            SaveBackup(std::filesystem::path(ctx_.settings.DataDir) / kBackupFolderName,
                       ctx_.settings.ModelName + "-" + label, LocalBackupTimeNow(),
                       BackupKind::Write, *radios_[i].image, *tones_[i]);
        if (!r.ok) backupNote_ += Q(radios_[i].port + ": no backup: " + r.error) + "\n";
    }
    ShowRows();
    // Every button, line edit and check box is disabled except Exit and anything inside the table,
    // so Exit can still stop the run.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != exit_ && w != summary_ && w != table_ && !table_->isAncestorOf(w))
            if (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                qobject_cast<QCheckBox*>(w))
                w->setEnabled(false);
    summary_->setText(QStringLiteral("Writing %1 radios…").arg(radios_.size()));
    // Cancel is cleared and the options are rebuilt before the worker starts, so nothing carries
    // over from an earlier run.
    cancel_ = false;
    options_ = {};
    options_.direction = TransferDirection::Write;
    options_.verify = form_.verify;
    options_.makePort = makePort_;
    // The serial port wants a thread of the toolkit's own.
    options_.startThread = [](std::function<void()> work) -> std::function<void()> {
        QThread* thread = QThread::create(std::move(work));
        thread->start();
        return [thread] {
            thread->wait();
            delete thread;
        };
    };
    // The worker gets pointers to members rather than this. The members outlive the thread because
    // both OnFleetEnded and the destructor wait for it. The link is copied so it stays valid after
    // the dialog goes.
    auto link = link_;
    std::vector<FleetRadio>* radios = &radios_;
    const FleetOptions* options = &options_;
    std::atomic<bool>* cancel = &cancel_;
    worker_ = QThread::create([link, radios, options, cancel] {
        FleetSinkBridge sink(link);
        RunFleet(*radios, *options, sink, *cancel);
        // The end notice is queued under the same lock as the reports, so it cannot reach a dialog
        // whose destructor has already cleared the pointer.
        const std::lock_guard<std::mutex> lock(link->mutex);
        if (CFleetDlg* d = link->dialog)
            QMetaObject::invokeMethod(
                d, [d] { d->OnFleetEnded(); }, Qt::QueuedConnection);
    });
    worker_->start();
}

void CFleetDlg::OnFleetEnded() {
    if (worker_) {
        worker_->wait(); // it has posted this as its last act
        delete worker_;
        worker_ = nullptr;
    }
    form_.OnAllFinished();
    // Backup notes come first, then the form's summary, then " (stopped)" when Exit asked every
    // radio to stop.
    summary_->setText(backupNote_ + Q(form_.Summary()) +
                      (cancel_.load() ? QStringLiteral(" (stopped)") : QString()));
    // All children are re-enabled, including the Exit button that reject disabled.
    for (QWidget* w : findChildren<QWidget*>()) w->setEnabled(true);
    // An Exit pressed during the run closes the dialog only now, after every radio has ended.
    if (closeWhenDone_) done(QDialog::Rejected);
}

void CFleetDlg::reject() {
    // While a fleet runs, Exit and Escape only ask the radios to stop.
    if (form_.Running()) {
        // Every radio stops after its current block; the dialog closes when
        // all have ended.
        cancel_ = true;
        closeWhenDone_ = true;
        exit_->setEnabled(false);
        summary_->setText(QStringLiteral("Stopping every radio…"));
        return;
    }
    QDialog::reject();
}

void RunFleetDialog(AppContext& ctx, QWidget* parent) {
    // An empty PortMaker makes the constructor fall back to SerialPort. exec blocks until the
    // dialog closes, and the dialog lives on this stack frame.
    CFleetDlg dialog(ctx, ListSystemSerialPorts(), {}, parent);
    dialog.exec();
}

} // namespace vmr
