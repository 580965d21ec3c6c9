#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace plat {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Icon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Cancel, Yes, No, Retry };

class DialogModel;

// The user interaction of the process: message boxes and modal dialogs. One is
// installed per process; the Qt side shows real windows, tests script the
// answers, the command line writes messages to standard error.
class Ui {
  public:
    virtual ~Ui() = default;
    virtual Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                              Icon icon) = 0;
    // Runs the dialog modally; the view writes the user's values into the model
    // and returns Ok only when the model's own validation accepted them.
    virtual Answer RunDialog(DialogModel& dialog) = 0;
};

// Installs `ui` (not owned) for the process; null restores the default, a
// non-interactive Ui that writes to standard error.
void InstallUi(Ui* ui);
Ui& CurrentUi();

// A message box with an OK button and no caption, as the libraries show their
// fixed messages.
Answer Message(const std::string& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None);

// A modal dialog's values and rules, free of any widget. Each dialog names
// itself so that views and scripts find it.
class DialogModel {
  public:
    virtual ~DialogModel() = default;
    virtual std::string DialogId() const = 0;
    // Asks the installed Ui to run the dialog.
    Answer DoModal() { return CurrentUi().RunDialog(*this); }
};

// A message box shown through a Ui, as recorded by the test and console Uis.
struct ShownMessage {
    std::string text;
    std::string caption;
    Buttons buttons;
    Icon icon;
};

// For tests: answers message boxes from a queue (then with `defaultAnswer`),
// runs dialogs through handlers registered by dialog id (Cancel without one),
// and records everything shown.
class ScriptedUi : public Ui {
  public:
    using DialogHandler = std::function<Answer(DialogModel&)>;

    Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                      Icon icon) override;
    Answer RunDialog(DialogModel& dialog) override;

    void QueueAnswer(Answer a) { answers.push_back(a); }
    void OnDialog(const std::string& id, DialogHandler handler) {
        handlers[id] = std::move(handler);
    }

    std::deque<Answer> answers;
    Answer defaultAnswer = Answer::Ok;
    std::map<std::string, DialogHandler> handlers;
    std::vector<ShownMessage> messages;
    std::vector<std::string> dialogs;
};

// What a console answers: OK to an OK box, Cancel (or No) otherwise.
Answer ConsoleAnswer(Buttons buttons);

// For the command line: writes every message to standard error, answers OK to
// an OK box and Cancel (or No) otherwise, and cancels every dialog.
class ConsoleUi : public Ui {
  public:
    Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                      Icon icon) override;
    Answer RunDialog(DialogModel& dialog) override;

    std::vector<ShownMessage> messages;
};

// While one lives on a thread, Message on that thread records the text here
// and answers as ConsoleUi does, without reaching the installed Ui: work run
// off the interface thread hands its messages to its host this way.
class MessageCapture {
  public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    std::vector<std::string> texts;

  private:
    MessageCapture* previous_;
};

// Installs a Ui for the life of a scope and restores the previous one.
class ScopedUi {
  public:
    explicit ScopedUi(Ui& ui);
    ~ScopedUi();
    ScopedUi(const ScopedUi&) = delete;
    ScopedUi& operator=(const ScopedUi&) = delete;

  private:
    Ui* previous_;
};

}  // namespace plat
