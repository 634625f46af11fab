// SPDX-License-Identifier: GPL-3.0-or-later
// The practice's "Hören" through the real player: against a private PulseAudio server
// (scripts/pulse-test.sh) each question is recorded from the null sink and decoded by minimodem,
// and must be the group asked, or a word's and a group's groups in a line; without a server the
// exercise says so and goes back.
#include "engine/murray_code.h"
#include "platform/text_convert.h"
#include "practice/form3.h"
#include "sound/sound_player.h"
#include "testing/minimodem.h"
#include "testing/sound_recording.h"
#include "testing/test_support.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <random>

using telquinta::TForm3;
using telquinta::testing::Click;

namespace {

QString GroupOf(char32_t character) {
    return telquinta::ToQString(*telquinta::MurrayTable::GroupFor(character));
}

char KeyOf(char32_t character) {
    return character == U' ' ? ' ' : static_cast<char>(character - U'A' + U'a');
}

} // namespace

class Form3SoundTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { telquinta::testing::FormFixture::SetUp(); }
    void init() {
        // A data folder of the test's own, where the practice keeps its learner.
        Data_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", Data_->path().toLocal8Bit());
        TForm3::SetEnvironment({[random = std::make_shared<std::mt19937>(7)](int n) {
                                    return std::uniform_int_distribution<int>(0, n - 1)(*random);
                                },
                                {},
                                {}});
        Fixture_.Open();
    }
    void cleanup() { Fixture_.Close(); }

    void HearsTheGroupAsked();
    void HearsTheWordsAsked();
    void NoOutputGoesBack();

private:
    TForm3* Open() {
        Click(Fixture_.Find<QPushButton>("Button5"));
        auto* form3 = Fixture_.Form()->findChild<TForm3*>("Form3");
        if (form3 == nullptr || !QTest::qWaitForWindowExposed(form3)) {
            qFatal("no Form3");
        }
        form3->activateWindow();
        if (!QTest::qWaitForWindowActive(form3)) {
            qFatal("Form3 not active");
        }
        return form3;
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    telquinta::testing::FormFixture Fixture_;
    QTemporaryDir Dir_;
    std::unique_ptr<QTemporaryDir> Data_;
};

void Form3SoundTest::HearsTheGroupAsked() {
    QVERIFY2(telquinta::TSoundPlayer::OutputAvailable(),
             "no output device: run under scripts/pulse-test.sh");
    const QString file = Dir_.filePath(QStringLiteral("practice.wav"));
    telquinta::testing::TRecording recording(file);
    QVERIFY(recording.Started());
    TForm3* form3 = Open();
    // Each question heard to its end, then answered right, so that the next one sounds.
    QString asked;
    Key(Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(form3->CurrentExercise() == TForm3::Exercise::Hear);
    for (int i = 0; i < 4; ++i) {
        const char32_t question = *form3->Session().Pending();
        asked += GroupOf(question) + u'\n';
        QTRY_VERIFY_WITH_TIMEOUT(!form3->Sounding(), 10000);
        QTest::keyClick(QApplication::focusWidget(), KeyOf(question));
        QVERIFY(!form3->Answered());
    }
    // The last question, heard again by Ctrl+R.
    QTRY_VERIFY_WITH_TIMEOUT(!form3->Sounding(), 10000);
    Key(Qt::Key_R, Qt::ControlModifier);
    asked += GroupOf(*form3->Session().Pending()) + u'\n';
    QTRY_VERIFY_WITH_TIMEOUT(!form3->Sounding(), 10000);
    recording.Finish();
    QVERIFY(Fixture_.Boxes().Seen().isEmpty());
    QCOMPARE(telquinta::testing::MinimodemDecode(file), asked + asked.section(u'\n', -2));
}

void Form3SoundTest::HearsTheWordsAsked() {
    QVERIFY2(telquinta::TSoundPlayer::OutputAvailable(),
             "no output device: run under scripts/pulse-test.sh");
    const QString file = Dir_.filePath(QStringLiteral("words.wav"));
    telquinta::testing::TRecording recording(file);
    QVERIFY(recording.Started());
    TForm3* form3 = Open();
    // "alle Zeichen" opens the words and groups; each word and group heard to its end, then typed.
    Key(Qt::Key_Z, Qt::AltModifier);
    QTRY_VERIFY(form3->Session().WordsOpen());
    form3->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form3));
    Key(Qt::Key_H, Qt::AltModifier);
    QString asked;
    for (const auto& [key, exercise] : {std::pair{Qt::Key_W, TForm3::Exercise::HearWords},
                                        std::pair{Qt::Key_W, TForm3::Exercise::HearWords},
                                        std::pair{Qt::Key_G, TForm3::Exercise::HearGroups}}) {
        Key(key, Qt::AltModifier);
        QTRY_VERIFY(form3->CurrentExercise() == exercise);
        QTRY_VERIFY_WITH_TIMEOUT(!form3->Sounding(), 10000);
        const telquinta::Text question = form3->Session().PendingText();
        for (const char32_t c : question) {
            asked += GroupOf(c) + u'\n';
        }
        QTest::keyClicks(QApplication::focusWidget(), telquinta::ToQString(question).toLower());
        Key(Qt::Key_Return);
        QVERIFY(!form3->Answered());
    }
    // The group asked next sounds at once.
    for (const char32_t c : form3->Session().PendingText()) {
        asked += GroupOf(c) + u'\n';
    }
    QTRY_VERIFY_WITH_TIMEOUT(!form3->Sounding(), 10000);
    recording.Finish();
    QVERIFY(Fixture_.Boxes().Seen().isEmpty());
    QCOMPARE(telquinta::testing::MinimodemDecode(file), asked);
}

void Form3SoundTest::NoOutputGoesBack() {
    QVERIFY2(!telquinta::TSoundPlayer::OutputAvailable(), "a sound server answered");
    TForm3* form3 = Open();
    const char32_t waiting = *form3->Session().Pending();
    Key(Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(Fixture_.Boxes().Seen().size(), 1);
    QCOMPARE(Fixture_.Boxes().Seen()[0].Caption, QStringLiteral("Achtung"));
    QCOMPARE(Fixture_.Boxes().Seen()[0].Text, telquinta::TSoundPlayer::NoOutputText());
    // Back to reading, the same question waiting, nothing counted.
    QCOMPARE(form3->CurrentExercise(), TForm3::Exercise::Read);
    QCOMPARE(*form3->Session().Pending(), waiting);
    QVERIFY(form3->Session().Answers().empty());
}

QTEST_MAIN(Form3SoundTest)
#include "form3_sound_test.moc"
