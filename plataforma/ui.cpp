/*
 * Routes each message box to the first taker among the calling thread's capture, the Ui installed
 * for the process and a console Ui built on first use. Captures and scoped installations remember
 * what they replaced, so they nest and must end in the reverse order of their creation. Dialogs
 * skip the capture and go straight to the current Ui.
 */
#include "ui.h"

#include <cstdio>

namespace plat {
namespace {

Ui* installed = nullptr;
thread_local MessageCapture* capture = nullptr;

}  // namespace

Answer ConsoleAnswer(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        // YesNoCancel is answered No although Cancel is on offer; the default branch takes
        // OkCancel and RetryCancel.
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

namespace {

ConsoleUi& DefaultUi() {
    static ConsoleUi ui;
    return ui;
}

}  // namespace

void InstallUi(Ui* ui) {
    installed = ui;
}

Ui& CurrentUi() {
    return installed ? *installed : DefaultUi();
}

Answer Message(const std::string& text, Buttons buttons, Icon icon) {
    if (capture != nullptr) {
        capture->texts.push_back(text);
        return ConsoleAnswer(buttons);
    }
    return CurrentUi().MessageBox(text, "", buttons, icon);
}

Answer ScriptedUi::MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                              Icon icon) {
    messages.push_back({text, caption, buttons, icon});
    // With only No queued and the default left at Ok, two boxes get No and then Ok.
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    return defaultAnswer;
}

Answer ScriptedUi::RunDialog(DialogModel& dialog) {
    const std::string id = dialog.DialogId();
    // Recorded before the lookup, so a dialog without a handler still shows up in the list.
    dialogs.push_back(id);
    auto it = handlers.find(id);
    if (it == handlers.end()) return Answer::Cancel;
    return it->second(dialog);
}

Answer ConsoleUi::MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                             Icon icon) {
    messages.push_back({text, caption, buttons, icon});
    if (caption.empty())
        std::fprintf(stderr, "%s\n", text.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return ConsoleAnswer(buttons);
}

MessageCapture::MessageCapture() : previous_(capture) {
    capture = this;
}

MessageCapture::~MessageCapture() {
    // The pointer is per thread, so a capture must be destroyed on the thread that made it.
    capture = previous_;
}

Answer ConsoleUi::RunDialog(DialogModel&) {
    return Answer::Cancel;
}

ScopedUi::ScopedUi(Ui& ui) : previous_(installed) {
    InstallUi(&ui);
}

ScopedUi::~ScopedUi() {
    InstallUi(previous_);
}

}  // namespace plat
