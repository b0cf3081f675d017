/*
 * Lets the user pick the radio's port from a grid of radio buttons, plus a device path field
 * except where ports are chosen by number. The constructor loads a PortForm with the current port,
 * the candidates and a probe, then builds widgets from the form's buttons. Each click or edit goes
 * to the form first, and the checks are redrawn from its selection.
 */
#include "link/qt/PortDlg.h"

#include "link/qt/SerialPort.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vmr {

namespace {

#ifdef Q_OS_WIN
// On Windows the candidates are numbered ports and Build gets no path field, since it receives
// byNumber negated.
constexpr bool kNumberedPorts = true;
#else
constexpr bool kNumberedPorts = false;
#endif

// Elsewhere each listed port becomes a candidate labelled by PortButtonText from its name, its
// path and the system's port descriptions.
std::vector<PortCandidate> SystemCandidates() {
    if (kNumberedPorts) return NumberedPortCandidates();
    // Each adapter as `vmrtool ports` describes it, beside its device name.
    const std::vector<SerialPortInfo> system = ListSystemSerialPorts();
    std::vector<PortCandidate> out;
    for (const SerialPortEntry& p : ListSerialPorts()) {
        const std::string path = p.path.toStdString();
        out.push_back({PortButtonText(p.name.toStdString(), path, system), path});
    }
    return out;
}

// The form's probe is true only when the port opens with the line settings and closes again.
bool ProbePath(const std::string& path) {
    return ProbeSerialPort(QString::fromStdString(path));
}

} // namespace

CPortDlg::CPortDlg(const QString& currentPort, QWidget* parent)
    : CPortDlg(currentPort, SystemCandidates(), ProbePath, kNumberedPorts, parent) {}

// Takes the candidates and the probe from the caller instead of the system.
CPortDlg::CPortDlg(const QString& currentPort, const std::vector<PortCandidate>& candidates,
                   const PortForm::Probe& probe, bool byNumber, QWidget* parent)
    : QDialog(parent), chosen_(currentPort) {
    form_.Load(currentPort.toStdString(), candidates, probe, byNumber);
    Build(!byNumber);
    ShowSelection();
}

void CPortDlg::Build(bool withPathField) {
    setObjectName(QStringLiteral("dialog144")); // F1 finds its manual page by the name
    setWindowTitle(QStringLiteral("Port"));
    setModal(true);
    auto* box = new QGroupBox(QStringLiteral("Port"), this);
    auto* grid = new QGridLayout(box);
    group_ = new QButtonGroup(this);
    // Every one of the kPortButtons places gets a button whose group id is its index in the form.
    // With four per row, i = 5 sits in row 1, column 1.
    for (int i = 0; i < kPortButtons; ++i) {
        const PortButton& b = form_.Buttons()[static_cast<std::size_t>(i)];
        auto* radio = new QRadioButton(QString::fromStdString(b.text), box);
        radio->setObjectName(QStringLiteral("port%1").arg(i + 1));
        radio->setEnabled(b.enabled);
        radio->setToolTip(QString::fromStdString(b.path));
        if (b.text.empty()) {
            // No port behind this place of the grid: keep the place, show nothing.
            QSizePolicy policy = radio->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            radio->setSizePolicy(policy);
            radio->setVisible(false);
        }
        group_->addButton(radio, i);
        grid->addWidget(radio, i / 4, i % 4);
        buttons_.push_back(radio);
    }
    // Only a click rewrites the path field from the form.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        form_.OnButtonClicked(id);
        if (path_) path_->setText(QString::fromStdString(form_.PathText()));
        ShowSelection();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    if (withPathField) {
        path_ = new QLineEdit(QString::fromStdString(form_.PathText()), this);
        path_->setObjectName(QStringLiteral("path"));
        path_->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));
        // An edit leaves the typed text as it is and only redraws the checks.
        connect(path_, &QLineEdit::textEdited, this, [this](const QString& text) {
            form_.OnPathEdited(text.toStdString());
            ShowSelection();
        });
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Device:"), path_);
        layout->addLayout(form);
    }
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(ok, &QDialogButtonBox::accepted, this, &CPortDlg::accept);
    connect(ok, &QDialogButtonBox::rejected, this, &CPortDlg::reject);
    layout->addWidget(ok);
}

void CPortDlg::ShowSelection() {
    // An exclusive group cannot show "none" by itself.
    group_->setExclusive(false);
    // A Selected() outside 0 to kPortButtons - 1 leaves every button unchecked.
    for (int i = 0; i < kPortButtons; ++i)
        buttons_[static_cast<std::size_t>(i)]->setChecked(i == form_.Selected());
    group_->setExclusive(true);
}

// chosen_ changes only on OK; Cancel keeps the port the dialog opened with.
void CPortDlg::accept() {
    chosen_ = QString::fromStdString(form_.OnOk());
    QDialog::accept();
}

} // namespace vmr
