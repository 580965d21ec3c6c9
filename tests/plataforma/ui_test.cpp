/*
 * Checks how messages and dialogs reach the user interface installed at the time, and what they
 * answer when nobody is there to choose. Each Ui test installs its own object through ScopedUi,
 * calls the free Message or DoModal, and then reads both the answer and what that object recorded.
 * The last test stands apart: it asks the class registry for two names that must give nothing.
 */
#include "plataforma/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "plataforma/objeto.h"

namespace {

class Modelo : public plat::DialogModel {
  public:
    std::string DialogId() const override { return "modelo"; }
    int valor = 0;
};

TEST(Ui, ScriptedUiResponde) {
    plat::ScriptedUi ui;
    plat::ScopedUi scope(ui);
    ui.QueueAnswer(plat::Answer::Cancel);
    EXPECT_EQ(plat::Message("uno", plat::Buttons::OkCancel), plat::Answer::Cancel);
    // The queue held one answer and the first message spent it, so this one falls back to Ok.
    EXPECT_EQ(plat::Message("dos"), plat::Answer::Ok);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "uno");
    EXPECT_EQ(ui.messages[1].caption, "");

    // No handler exists for "modelo" yet, so the first DoModal answers Cancel. It is recorded all
    // the same, which is why dialogs holds 2 at the end.
    Modelo m;
    EXPECT_EQ(m.DoModal(), plat::Answer::Cancel);
    ui.OnDialog("modelo", [](plat::DialogModel& d) {
        static_cast<Modelo&>(d).valor = 5;
        return plat::Answer::Ok;
    });
    EXPECT_EQ(m.DoModal(), plat::Answer::Ok);
    EXPECT_EQ(m.valor, 5);
    EXPECT_EQ(ui.dialogs.size(), 2u);
}

TEST(Ui, ConsolaCancelaDialogos) {
    plat::ConsoleUi ui;
    plat::ScopedUi scope(ui);
    Modelo m;
    EXPECT_EQ(m.DoModal(), plat::Answer::Cancel);
    EXPECT_EQ(plat::Message("aviso"), plat::Answer::Ok);
    EXPECT_EQ(plat::Message("¿seguro?", plat::Buttons::OkCancel), plat::Answer::Cancel);
    EXPECT_EQ(ui.messages.size(), 2u);
}

// A capture on a thread keeps that thread's messages from the installed Ui,
// answers them as the console does, and leaves other threads alone.
TEST(Ui, CapturaDeMensajesDelHilo) {
    plat::ScriptedUi ui;
    plat::ScopedUi scope(ui);
    std::vector<std::string> fuera;
    {
        plat::MessageCapture captura;
        EXPECT_EQ(plat::Message("uno"), plat::Answer::Ok);
        EXPECT_EQ(plat::Message("dos", plat::Buttons::YesNo), plat::Answer::No);
        EXPECT_EQ(plat::Message("tres", plat::Buttons::OkCancel), plat::Answer::Cancel);
        {
            plat::MessageCapture dentro;
            plat::Message("anidado");
            EXPECT_EQ(dentro.texts, std::vector<std::string>{"anidado"});
        }
        // The join makes the other thread's message arrive before anything is compared. It goes to
        // the installed Ui although captura is still alive here.
        std::thread([] { plat::Message("otro hilo"); }).join();
        EXPECT_EQ(captura.texts, (std::vector<std::string>{"uno", "dos", "tres"}));
    }
    plat::Message("después");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "otro hilo");
    EXPECT_EQ(ui.messages[1].text, "después");
}

TEST(Registro, ObjectNoSeCreaPorNombre) {
    EXPECT_EQ(plat::ClassRegistry::Create("CObject"), nullptr);
    EXPECT_EQ(plat::ClassRegistry::Find("NoExiste"), nullptr);
}

}  // namespace
