// SPDX-License-Identifier: GPL-3.0-or-later
// The program starts without what belongs to a later use: Qt Multimedia, the sound server's
// library and Qt Network (sound), Qt Print Support and the print system's library (printing), Qt
// SVG and Qt's image format and icon plugins are not in the process (as /proc/self/maps lists
// it) with the main window, the tape window, the practice window and the receiving window open.
// The sound side is there once "Anhören" is first pressed, the device is chosen as the source to
// receive from, or a compressed file is received; printing once "Drucken …" is first pressed,
// Qt SVG once a tape is first saved as SVG. Painting them holds one thread of Qt's pool, not one
// for each core.
#include "main/form1.h"
#include "memo/memo_view.h"
#include "print/print_module.h"
#include "receive/form4.h"
#include "sound/sound_player.h"
#include "sound/sound_recorder.h"
#include "tape/form2.h"
#include "testing/test_support.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using telquinta::testing::Click;
using telquinta::testing::FindControl;

namespace {

// The file names of the shared objects mapped into this process.
QStringList LoadedLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        qFatal("cannot read /proc/self/maps");
    }
    QStringList names;
    static const QRegularExpression soName(QStringLiteral(R"(/([^/\s]+\.so[.\d]*)\s*$)"));
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QRegularExpressionMatch match = soName.match(QString::fromUtf8(line));
        if (match.hasMatch() && !names.contains(match.captured(1))) {
            names.append(match.captured(1));
        }
    }
    return names;
}

bool Loaded(const QString& prefix) {
    const QStringList names = LoadedLibraries();
    return std::any_of(names.begin(), names.end(),
                       [&prefix](const QString& name) { return name.startsWith(prefix); });
}

// The threads of Qt's thread pools, named so by Qt.
int PooledThreads() {
    int pooled = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("Thread (pooled)")) {
            ++pooled;
        }
    }
    return pooled;
}

} // namespace

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        telquinta::testing::FormFixture::SetUp();
        Fixture_.Open();
        Click(Fixture_.Find<QPushButton>("Button4")); // the tape window
        Click(Fixture_.Find<QPushButton>("Button5")); // the practice window
        Fixture_.Memo(1)->SetText(QStringLiteral("00101 11000 01001"));
        QCoreApplication::processEvents();
        Form2_ = Fixture_.Form()->findChild<telquinta::TForm2*>("Form2");
        QVERIFY(Form2_ != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(Form2_));
        Click(FindControl<QPushButton>(*Form2_, QStringLiteral("Button8"))); // receiving
        Form4_ = Fixture_.Form()->findChild<telquinta::TForm4*>();
        QVERIFY(Form4_ != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(Form4_));
    }

    // The windows painted anew, tall parts and all: Qt splits such paints across a pool of threads
    // that would hold one for each core, each started at the first paint.
    void OnePaintThread() {
        for (QWidget* window : {static_cast<QWidget*>(Fixture_.Form()),
                                static_cast<QWidget*>(Form2_), static_cast<QWidget*>(Form4_)}) {
            window->repaint();
        }
        QCOMPARE_LE(PooledThreads(), 1);
    }

    void NotLoadedAtStart_data() { Libraries(); }
    void NotLoadedAtStart() {
        QFETCH(QString, library);
        QVERIFY2(!Loaded(library), qPrintable(library + " is loaded before it is asked for"));
        QVERIFY(!telquinta::TSoundPlayer::ModuleLoaded());
        QVERIFY(!telquinta::PrintModuleLoaded());
    }

    // No sound server here (the test's environment points at none). Each row runs in a process
    // of its own, as the module, once loaded, stays.
    void LoadedOnFirstUse_data() {
        QTest::addColumn<QString>("use");
        QTest::newRow("listen") << QStringLiteral("listen");
        QTest::newRow("device") << QStringLiteral("device");
        QTest::newRow("reception") << QStringLiteral("reception");
        QTest::newRow("print") << QStringLiteral("print");
        QTest::newRow("picture") << QStringLiteral("picture");
    }
    void LoadedOnFirstUse() {
        QFETCH(QString, use);
        if (use == u"print" || use == u"picture") {
            Print(use);
            return;
        }
        // Another test's process may hold the practice's learner and have said so at start.
        const qsizetype before = Fixture_.Boxes().Seen().size();
        const auto boxes = [this, before] { return Fixture_.Boxes().Seen().size() - before; };
        const auto lastText = [this] { return Fixture_.Boxes().Seen().last().Text; };
        if (use == u"listen") {
            // The first "Anhören" loads the sound side, which finds no output and says so.
            Click(FindControl<QPushButton>(*Form2_, QStringLiteral("Button5")));
            QTRY_COMPARE(boxes(), 1);
            QCOMPARE(lastText(), telquinta::TSoundPlayer::NoOutputText());
        } else if (use == u"device") {
            // The devices are listed once the device is the source; none here.
            FindControl<QRadioButton>(*Form4_, QStringLiteral("RadioButton2"))->click();
            QVERIFY(telquinta::TSoundPlayer::ModuleLoaded());
            Click(FindControl<QPushButton>(*Form4_, QStringLiteral("Button2")));
            QTRY_COMPARE_WITH_TIMEOUT(boxes(), 1, 20000);
            QCOMPARE(lastText(), telquinta::TSoundRecorder::NoInputText());
        } else {
            // A file taken for WAV needs none of it; one that opens as FLAC goes to the decoder.
            QTemporaryDir dir;
            QVERIFY(dir.isValid());
            Receive(dir.filePath(QStringLiteral("noise.wav")), "RIFX no wave");
            QTRY_COMPARE(boxes(), 1);
            QVERIFY(!telquinta::TSoundPlayer::ModuleLoaded());
            QVERIFY(!Loaded(QStringLiteral("libQt6Multimedia.so")));
            Receive(dir.filePath(QStringLiteral("noise.flac")), "fLaC no flac");
            QVERIFY(telquinta::TSoundPlayer::ModuleLoaded());
            // However the decoder takes it, the reception ends.
            QTRY_VERIFY_WITH_TIMEOUT(!Form4_->Receiving(), 30000);
        }
        QVERIFY(telquinta::TSoundPlayer::ModuleLoaded());
        QVERIFY(Loaded(QStringLiteral("libQt6Multimedia.so")));
    }

private:
    static void Libraries() {
        QTest::addColumn<QString>("library");
        QTest::newRow("Qt Multimedia") << QStringLiteral("libQt6Multimedia.so");
        QTest::newRow("the sound module") << QStringLiteral("telquinta_sound_output.so");
        QTest::newRow("PulseAudio") << QStringLiteral("libpulse.so");
        QTest::newRow("Qt Network") << QStringLiteral("libQt6Network.so");
        QTest::newRow("Qt Print Support") << QStringLiteral("libQt6PrintSupport.so");
        QTest::newRow("the print module") << QStringLiteral("telquinta_print_output.so");
        QTest::newRow("CUPS") << QStringLiteral("libcups.so");
        QTest::newRow("Qt's CUPS plugin") << QStringLiteral("libcupsprintersupport.so");
        QTest::newRow("Qt SVG") << QStringLiteral("libQt6Svg.so");
        QTest::newRow("SVG icon engine") << QStringLiteral("libqsvgicon.so");
        QTest::newRow("SVG image plugin") << QStringLiteral("libqsvg.so");
        QTest::newRow("JPEG image plugin") << QStringLiteral("libqjpeg.so");
        QTest::newRow("GIF image plugin") << QStringLiteral("libqgif.so");
        QTest::newRow("icon file image plugin") << QStringLiteral("libqico.so");
        QTest::newRow("libjpeg") << QStringLiteral("libjpeg.so");
    }

    // "Drucken …" (its dialog closed unanswered as it opens) or a picture saved as SVG: the
    // print module and what it links come in, the sound side does not.
    void Print(const QString& use) {
        if (use == u"print") {
            bool dialogSeen = false;
            QTimer closer;
            connect(&closer, &QTimer::timeout, this, [&dialogSeen] {
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    dialogSeen = true;
                    dialog->reject();
                }
            });
            closer.start(50);
            Click(FindControl<QPushButton>(*Form2_, QStringLiteral("Button2")));
            QVERIFY(dialogSeen);
            QVERIFY(Loaded(QStringLiteral("libQt6PrintSupport.so")));
        } else {
            QTemporaryDir dir;
            QVERIFY(dir.isValid());
            QVERIFY(Form2_->SaveImage(dir.filePath(QStringLiteral("tape.svg"))));
            QVERIFY(Loaded(QStringLiteral("libQt6Svg.so")));
        }
        QVERIFY(telquinta::PrintModuleLoaded());
        QVERIFY(Loaded(QStringLiteral("telquinta_print_output.so")));
        QVERIFY(!telquinta::TSoundPlayer::ModuleLoaded());
        QVERIFY(!Loaded(QStringLiteral("libQt6Multimedia.so")));
    }

    // Receives the bytes as the file in the window, as the user does.
    void Receive(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        FindControl<QLineEdit>(*Form4_, QStringLiteral("Edit1"))->setText(path);
        Click(FindControl<QPushButton>(*Form4_, QStringLiteral("Button2")));
    }

    telquinta::testing::FormFixture Fixture_;
    telquinta::TForm2* Form2_ = nullptr;
    telquinta::TForm4* Form4_ = nullptr;
};

QTEST_MAIN(StartUpTest)
#include "start_up_test.moc"
