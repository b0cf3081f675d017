// Every request for help ends here, with the context number of a topic
// (app/Editors.h: HelpContextOfWindow, HelpContextOfCommand). The manual that
// comes with the program answers it in its own window, at the page for that
// number (app/ManualPages.h). A compiled help file is used instead only when
// one is configured, exists and a viewer for it starts.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>

class QObject;
class QWidget;

namespace vmr {

struct AppSettings;
class CHelpWindow;

// Moves (and if need be shrinks) a top-level window so that it lies inside the
// free room of the screen the user works on; the first time, it is also sized
// to most of that room at most and centred over the active window.
void PlaceOnScreen(QWidget& window, bool firstTime);

class HelpHook {
public:
    // Starts a viewer (program, arguments); returns whether it started.
    using Launcher = std::function<bool(const QString& program, const QStringList& args)>;

    // Also answers F1 in the modal dialogs named after their resource
    // ("dialog193"), which the main window's F1 does not reach.
    explicit HelpHook(const AppSettings& settings);
    ~HelpHook();
    HelpHook(const HelpHook&) = delete;
    HelpHook& operator=(const HelpHook&) = delete;

    // Shows the topic of context: in the help file's viewer when there is
    // both, else in the manual's window, at section of its page when one is
    // given (app/ManualPages.h: ManualSectionOfContext). Returns whether help
    // was shown; note gets a sentence naming the context number when it was not.
    bool Show(int context, QString* note, std::string_view section = {});

    void SetLauncher(Launcher launcher) { launch_ = std::move(launcher); }
    int LastContext() const { return last_; }
    // The manual's window, once opened (null before, or after its owner went).
    CHelpWindow* Window() const;

private:
    bool ShowInViewer(int context);
    void ShowInManual(int context, std::string_view section);

    const AppSettings& settings_;
    Launcher launch_;
    int last_ = -1;
    QPointer<CHelpWindow> window_;
    std::unique_ptr<QObject> keyFilter_;
};

} // namespace vmr
