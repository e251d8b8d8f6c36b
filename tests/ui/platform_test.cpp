// The Qt side of the core's interfaces: message boxes, settings, and the single instance.
#include "tests/support/temp_folder.h"
#include "ui/qt_prompt.h"
#include "ui/qt_settings.h"
#include "ui/single_instance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace veltrona {
namespace {

// Each case pairs a button set and the defaultNo flag with the German button texts, mnemonic
// ampersands included, and the text of the button Enter would press; with defaultNo set, the
// default moves to the answer that keeps the data, Nein for Ja/Nein sets and Abbrechen for
// OK/Abbrechen.
TEST(QtPrompt, GermanButtonsWithMnemonicsAndASafeDefault) {
    struct Case {
        MsgButtons buttons;
        bool defaultNo;
        QStringList texts;
        QString defaultText;
    };
    const Case cases[] = {
        {MsgButtons::Ok, false, {"&OK"}, "&OK"},
        {MsgButtons::OkCancel, false, {"&OK", "&Abbrechen"}, "&OK"},
        {MsgButtons::YesNo, false, {"&Ja", "&Nein"}, "&Ja"},
        {MsgButtons::YesNoCancel, false, {"&Ja", "&Nein", "&Abbrechen"}, "&Ja"},
        // Deleting and replacing: Enter must not destroy data.
        {MsgButtons::YesNo, true, {"&Ja", "&Nein"}, "&Nein"},
        {MsgButtons::YesNoCancel, true, {"&Ja", "&Nein", "&Abbrechen"}, "&Nein"},
        // Leaving without saving: Enter keeps editing.
        {MsgButtons::OkCancel, true, {"&OK", "&Abbrechen"}, "&Abbrechen"},
    };
    // MakeBox builds the box without showing it, so its buttons, default, text and icon can be
    // read directly with no modal loop to answer.
    for (const Case& c : cases) {
        auto box =
            CQtPrompt::MakeBox("Änderungen speichern?", MsgIcon::Question, c.buttons, nullptr, c.defaultNo);
        QStringList texts;
        for (const QAbstractButton* button : box->buttons())
            texts << button->text();
        // Both lists are sorted before comparing, so the check fixes which buttons exist but not
        // the order in which the box lays them out.
        texts.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(texts, expected);
        // ASSERT rather than EXPECT, because the next check dereferences the default button and a
        // null pointer there would crash the run instead of failing one case.
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text(), c.defaultText);
        EXPECT_EQ(box->text(), "Änderungen speichern?");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
    }
}

TEST(QtPrompt, EnterOnADestructiveQuestionAnswersNo) {
    CQtPrompt prompt;
    // With a zero delay the timer still fires only once AskDestructive has entered the box's modal
    // loop, because that loop is what runs the queued call; the key press therefore reaches the
    // open box.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        // Return presses the default button, so the answer shows which button AskDestructive made
        // the default.
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(
        prompt.AskDestructive("Soll die Bauleistung wirklich gelöscht werden?", MsgButtons::YesNoCancel),
        MsgAnswer::No);
}

TEST(QtPrompt, TheClickedButtonGivesTheAnswer) {
    CQtPrompt prompt;
    for (const auto& [text, answer] :
         {std::pair{"&Nein", MsgAnswer::No}, std::pair{"&Abbrechen", MsgAnswer::Cancel},
          std::pair{"&Ja", MsgAnswer::Yes}}) {
        // The text is converted once and captured by value, so the lambda compares against the
        // exact text the box shows, ampersand included, whenever the timer fires.
        QTimer::singleShot(0, [text = QString::fromUtf8(text)] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The button is chosen by its visible text rather than its role, so the test checks
            // the mapping from each German button to the MsgAnswer that ShowMessage returns.
            for (QAbstractButton* button : box->buttons())
                if (button->text() == text)
                    button->click();
        });
        // Each pass arms its own timer before the blocking ShowMessage, so every box is answered
        // by exactly one click.
        EXPECT_EQ(prompt.ShowMessage("Frage", MsgIcon::Question, MsgButtons::YesNoCancel), answer);
    }
}

TEST(QtSettings, IntegersSurviveAndBadValuesGiveTheDefault) {
    test::CTempFolder folder;
    // The store is an INI file in a fresh temporary folder, so no values from earlier runs are
    // read; CQtSettings works on this same QSettings object.
    QSettings store(QString::fromStdString(folder.File("p.ini")), QSettings::IniFormat);
    CQtSettings settings(store);
    // With the key absent, the given default -1 comes back.
    EXPECT_EQ(settings.ReadInt("Last Selection", "BM_ID", -1), -1);
    settings.WriteInt("Last Selection", "BM_ID", 17);
    EXPECT_EQ(settings.ReadInt("Last Selection", "BM_ID", -1), 17);
    // The raw string is written through QSettings, bypassing WriteInt, to check that a value that
    // does not parse as an integer yields the default rather than 0.
    store.setValue("Last Selection/BL_ID", "kaputt");
    EXPECT_EQ(settings.ReadInt("Last Selection", "BL_ID", -1), -1);
}

TEST(SingleInstance, ASecondStartRaisesTheFirst) {
    test::CTempFolder folder;
    const QString path = QString::fromStdString(folder.Path());
    CSingleInstance first("Veltrona Class", path);
    ASSERT_EQ(first.Claim(), CSingleInstance::Result::First);
    // The spy is attached before the second instance starts, so a raiseRequested emitted during
    // its Claim is already counted.
    QSignalSpy raised(&first, &CSingleInstance::raiseRequested);
    {
        // The second instance only lives inside this block; it is gone before the wait, so the
        // check depends on the first instance alone.
        CSingleInstance second("Veltrona Class", path);
        EXPECT_EQ(second.Claim(), CSingleInstance::Result::Other);
    }
    // The signal may already have arrived during the second Claim, hence count first; otherwise
    // wait runs the event loop for up to five seconds.
    EXPECT_TRUE(raised.count() > 0 || raised.wait(5000));
}

// The first instance, answering from its own event loop in thread as a separate program
// would; it works on databaseFolder.
class CFirstInstance {
public:
    // The instance is created without a parent, which moveToThread requires; from then on its
    // signals, slots and timers run in m_thread, so it can answer while the test thread waits
    // inside the second instance's Claim.
    CFirstInstance(const QString& path, const QString& databaseFolder)
        : m_instance(new CSingleInstance("Veltrona Class", path)) {
        m_instance->moveToThread(&m_thread);
        // The instance is deleted through deleteLater once the thread finishes, so the destructor
        // must not delete it itself.
        QObject::connect(&m_thread, &QThread::finished, m_instance, &QObject::deleteLater);
        // m_receiver lives in the test thread and is the context of the connection, so the lambda
        // runs queued there and m_opened is only touched by the test thread, and only while that
        // thread processes events.
        QObject::connect(m_instance, &CSingleInstance::openRequested, &m_receiver,
                         [this](const QString& file) { m_opened << file; });
        m_thread.start();
        // BlockingQueuedConnection makes the constructor wait until Claim and SetDatabaseFolder
        // have run in the thread, so Claimed is valid once construction returns; this must not be
        // called from m_thread itself or it would deadlock.
        QMetaObject::invokeMethod(
            m_instance,
            [this, databaseFolder] {
                m_claimed = m_instance->Claim();
                m_instance->SetDatabaseFolder(databaseFolder);
            },
            Qt::BlockingQueuedConnection);
    }
    ~CFirstInstance() {
        // quit stops the event loop and wait joins the thread; finished then triggers deleteLater,
        // so m_instance is deleted before m_thread is destroyed.
        m_thread.quit();
        m_thread.wait();
    }
    CSingleInstance::Result Claimed() const { return m_claimed; }
    // The files handed over so far (read in this thread).
    const QStringList& Opened() const { return m_opened; }

private:
    QThread m_thread;
    CSingleInstance* m_instance; // deleted in its thread
    QObject m_receiver;
    QStringList m_opened;
    // Stays Failed until the blocking call in the constructor stores the real result.
    CSingleInstance::Result m_claimed = CSingleInstance::Result::Failed;
};

TEST(SingleInstance, ASecondStartHandsItsFilesToTheFirst) {
    test::CTempFolder folder;
    const QString path = QString::fromStdString(folder.Path());
    CFirstInstance first(path, "/daten/veltrona");
    ASSERT_EQ(first.Claimed(), CSingleInstance::Result::First);
    CSingleInstance second("Veltrona Class", path);
    // One name has a space and a ß, to check that the names arrive unchanged.
    second.SetFilesToHand({"/home/bau/Straße Nord.edx", "/tmp/zweite.edx"});
    EXPECT_EQ(second.Claim(), CSingleInstance::Result::Other);
    // qWaitFor keeps processing events in this thread, which is where the queued openRequested
    // lambda appends to Opened.
    EXPECT_TRUE(QTest::qWaitFor([&first] { return first.Opened().size() == 2; }, 5000));
    EXPECT_EQ(first.Opened(), QStringList({"/home/bau/Straße Nord.edx", "/tmp/zweite.edx"}));
}

TEST(SingleInstance, ASecondStartLearnsTheFolderOfTheFirst) {
    test::CTempFolder folder;
    const QString path = QString::fromStdString(folder.Path());
    {
        // The block ends the first instance and joins its thread before the table checks, which
        // need no running instance because IsOtherFolder is static.
        CFirstInstance first(path, "/daten/veltrona");
        ASSERT_EQ(first.Claimed(), CSingleInstance::Result::First);
        CSingleInstance second("Veltrona Class", path);
        EXPECT_EQ(second.Claim(), CSingleInstance::Result::Other);
        // The second instance learns the folder that the first one set through SetDatabaseFolder.
        EXPECT_EQ(second.RunningFolder(), "/daten/veltrona");
    }

    // A trailing slash and a ".." step still count as the same folder; an empty folder on either
    // side never counts as another one.
    const struct {
        const char* wanted;
        const char* running;
        bool other;
    } cases[] = {
        {"/daten/veltrona", "/daten/veltrona", false},
        {"/daten/veltrona/", "/daten/veltrona", false},
        {"/daten/../daten/veltrona", "/daten/veltrona", false},
        {"/daten/andere", "/daten/veltrona", true},
        {"", "/daten/veltrona", false},
        {"/daten/andere", "", false},
    };
    // The streamed pair names the row that failed.
    for (const auto& c : cases)
        EXPECT_EQ(CSingleInstance::IsOtherFolder(c.wanted, c.running), c.other)
            << c.wanted << " " << c.running;
}

} // namespace
} // namespace veltrona
