// The Qt side of the core's interfaces: message boxes, settings, and the single instance.
#include "tests/support/temp_folder.h"
#include "ui/qt_prompt.h"
#include "ui/qt_settings.h"
#include "ui/single_instance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace veltrona {
namespace {

TEST(QtPrompt, GermanButtonsWithTheirAnswers) {
    struct Case {
        MsgButtons buttons;
        QStringList texts;
    };
    const Case cases[] = {
        {MsgButtons::Ok, {"OK"}},
        {MsgButtons::OkCancel, {"OK", "Abbrechen"}},
        {MsgButtons::YesNo, {"Ja", "Nein"}},
        {MsgButtons::YesNoCancel, {"Ja", "Nein", "Abbrechen"}},
    };
    for (const Case& c : cases) {
        auto box = CQtPrompt::MakeBox("Änderungen speichern?", MsgIcon::Question, c.buttons, nullptr);
        QStringList texts;
        for (const QAbstractButton* button : box->buttons())
            texts << button->text();
        texts.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(box->text(), "Änderungen speichern?");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
    }
}

TEST(QtPrompt, TheClickedButtonGivesTheAnswer) {
    CQtPrompt prompt;
    for (const auto& [text, answer] :
         {std::pair{"Nein", MsgAnswer::No}, std::pair{"Abbrechen", MsgAnswer::Cancel},
          std::pair{"Ja", MsgAnswer::Yes}}) {
        QTimer::singleShot(0, [text = QString::fromUtf8(text)] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons())
                if (button->text() == text)
                    button->click();
        });
        EXPECT_EQ(prompt.ShowMessage("Frage", MsgIcon::Question, MsgButtons::YesNoCancel), answer);
    }
}

TEST(QtSettings, IntegersSurviveAndBadValuesGiveTheDefault) {
    test::CTempFolder folder;
    QSettings store(QString::fromStdString(folder.File("p.ini")), QSettings::IniFormat);
    CQtSettings settings(store);
    EXPECT_EQ(settings.ReadInt("Last Selection", "BM_ID", -1), -1);
    settings.WriteInt("Last Selection", "BM_ID", 17);
    EXPECT_EQ(settings.ReadInt("Last Selection", "BM_ID", -1), 17);
    store.setValue("Last Selection/BL_ID", "kaputt");
    EXPECT_EQ(settings.ReadInt("Last Selection", "BL_ID", -1), -1);
}

TEST(SingleInstance, ASecondStartRaisesTheFirst) {
    test::CTempFolder folder;
    const QString path = QString::fromStdString(folder.Path());
    CSingleInstance first("Veltrona Class", path);
    ASSERT_EQ(first.Claim(), CSingleInstance::Result::First);
    QSignalSpy raised(&first, &CSingleInstance::raiseRequested);
    {
        CSingleInstance second("Veltrona Class", path);
        EXPECT_EQ(second.Claim(), CSingleInstance::Result::Other);
    }
    EXPECT_TRUE(raised.count() > 0 || raised.wait(5000));
}

} // namespace
} // namespace veltrona
