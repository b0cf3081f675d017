// "Write to several radios": the ports found (with what each adapter says of
// itself) to check, ports typed in, an optional per-radio table, and one
// progress bar and result per radio while the fleet is written on a worker
// thread. The dialog never waits on a port; "Exit" during the write stops
// every radio after its current block (each gets its end command) and the
// dialog closes once all have ended.
#pragma once

#include "app/AppContext.h"
#include "link/Fleet.h"
#include "text/FleetForm.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QThread;

namespace vmr {

struct FleetDialogLink;

class CFleetDlg : public QDialog {
    Q_OBJECT
public:
    using PortMaker = std::function<std::unique_ptr<LinkPort>(const std::string& port)>;

    // found: the ports to offer; makePort: the port of each worker (the
    // serial port when empty).
    CFleetDlg(AppContext& ctx, const std::vector<SerialPortInfo>& found, PortMaker makePort = {},
              QWidget* parent = nullptr);
    ~CFleetDlg() override;

    const FleetForm& Form() const { return form_; }
    // The summary once the fleet has ended; empty before.
    QString SummaryText() const;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FleetSinkBridge;
    void ShowRows();
    void ShowRow(std::size_t row);
    void OnAddPort();
    void OnBrowse();
    void OnStart();
    void OnFleetEnded();

    AppContext& ctx_;
    PortMaker makePort_;
    FleetForm form_;
    QTableWidget* table_;
    QLineEdit* addPort_;
    QLineEdit* tablePath_;
    QCheckBox* verify_;
    QLabel* summary_;
    QPushButton* start_;
    QPushButton* exit_;
    QThread* worker_ = nullptr;
    bool closeWhenDone_ = false;
    std::atomic<bool> cancel_{false};
    std::vector<FleetRadio> radios_;
    std::vector<std::unique_ptr<ToneStandardTable>> tones_;
    FleetOptions options_;
    std::shared_ptr<FleetDialogLink> link_;
    QString backupNote_;
};

} // namespace vmr
