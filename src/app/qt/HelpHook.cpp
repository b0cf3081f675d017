#include "app/qt/HelpHook.h"

#include "app/ManualPages.h"
#include "app/Settings.h"
#include "app/qt/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>

namespace vmr {

namespace {

// F1 in a modal dialog: the main window's F1 belongs to another window, so the
// key arrives in the dialog; the dialog's name gives its context.
class DialogHelpKeys : public QObject {
public:
    explicit DialogHelpKeys(HelpHook& hook) : hook_(hook) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* modal = QApplication::activeModalWidget();
        if (!widget || !modal || !(widget == modal || modal->isAncestorOf(widget))) return false;
        for (QWidget* w = widget->window(); w; w = w->parentWidget())
            if (qobject_cast<QDialog*>(w))
                if (const auto context = HelpContextOfDialogName(w->objectName().toStdString())) {
                    hook_.Show(*context, nullptr);
                    return true;
                }
        return false;
    }

private:
    HelpHook& hook_;
};

} // namespace

HelpHook::HelpHook(const AppSettings& settings)
    : settings_(settings), launch_([](const QString& program, const QStringList& args) {
          return QProcess::startDetached(program, args);
      }) {
    keyFilter_ = std::make_unique<DialogHelpKeys>(*this);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(keyFilter_.get());
}

HelpHook::~HelpHook() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(keyFilter_.get());
    delete window_.data();
}

namespace {

// The screen the user works on: that of the active window, else the primary.
QScreen* WorkingScreen() {
    if (QWidget* active = QApplication::activeWindow())
        if (QScreen* screen = active->screen()) return screen;
    return QGuiApplication::primaryScreen();
}

} // namespace

void PlaceOnScreen(QWidget& window, bool firstTime) {
    QScreen* screen = WorkingScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    QRect frame = window.frameGeometry();
    // The frame around the window (title bar, borders) as the system draws it.
    const QSize decoration = frame.size() - window.size();
    if (firstTime) {
        // Most of the screen at most, centred over the working window.
        const QSize wanted = window.size().boundedTo(room.size() * 9 / 10);
        window.resize(wanted);
        frame.setSize(wanted + decoration);
        const QWidget* over = QApplication::activeWindow();
        frame.moveCenter(over && over != &window ? over->frameGeometry().center() : room.center());
    }
    // Never larger than the screen's free room, never beyond its edges.
    if (frame.width() > room.width() || frame.height() > room.height()) {
        frame.setSize(frame.size().boundedTo(room.size()));
        window.resize((frame.size() - decoration).expandedTo(QSize(1, 1)));
    }
    frame.moveLeft(std::clamp(frame.left(), room.left(), room.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), room.top(), room.bottom() - frame.height() + 1));
    window.move(frame.topLeft());
}

CHelpWindow* HelpHook::Window() const {
    return window_.data();
}

bool HelpHook::Show(int context, QString* note, std::string_view section) {
    last_ = context;
    if (ShowInViewer(context)) return true;
    ShowInManual(context, section.empty() ? ManualSectionOfContext(context) : section);
    if (note) note->clear();
    return true;
}

bool HelpHook::ShowInViewer(int context) {
    const QString file = QString::fromStdString(settings_.HelpFile);
    if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
    const QString number = QString::number(context);
    // Viewers of compiled help files that open a topic by its context number.
    struct Viewer {
        const char* program;
        QStringList args;
    };
    const Viewer viewers[] = {
        {"xchm", {"-c", number, file}},
        {"kchmviewer", {"-showPage", number, file}},
    };
    for (const Viewer& v : viewers) {
        const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(v.program));
        if (!exe.isEmpty() && launch_ && launch_(exe, v.args)) return true;
    }
    return false;
}

void HelpHook::ShowInManual(int context, std::string_view section) {
    // A modal dialog blocks every window but its own: the manual opened from
    // one belongs to it (and closes with it), else it stands alone.
    QWidget* owner = QApplication::activeModalWidget();
    const bool placed = window_ != nullptr;
    if (!window_) {
        window_ = new CHelpWindow(owner);
    } else if (window_->parentWidget() != owner) {
        const QRect geometry = window_->geometry();
        window_->setParent(owner, Qt::Window);
        window_->setGeometry(geometry);
    }
    const std::string_view page = ManualPageOfContext(context);
    window_->ShowPage(QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size())),
                      QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())));
    window_->show();
    // Placed once shown, when the frame the system draws around it is known.
    PlaceOnScreen(*window_, !placed);
    window_->raise();
    window_->activateWindow();
}

} // namespace vmr
