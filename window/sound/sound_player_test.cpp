// SPDX-License-Identifier: GPL-3.0-or-later
// The player against a real sound server (scripts/pulse-test.sh starts a private PulseAudio with
// a null sink): what it plays is recorded from the sink's monitor and decoded by minimodem. And
// the player and the WAV file where there is no server or the file cannot be written.
#include "sound/sound_player.h"
#include "sound/wave_file.h"
#include "testing/minimodem.h"
#include "testing/modules.h"
#include "testing/sound_recording.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <functional>
#include <vector>

namespace telquinta {
namespace {

using testing::TRecording;

// A column as the tape reads it; only the value and the length count for its sound.
TColumn Col(unsigned value, int length) {
    TColumn column;
    column.Value = value;
    column.Length = length;
    return column;
}

std::vector<TColumn> Columns(const QString& groups) {
    std::vector<TColumn> columns;
    for (const QString& group : groups.split(u' ', Qt::SkipEmptyParts)) {
        columns.push_back(Col(group.toUInt(nullptr, 2), static_cast<int>(group.size())));
    }
    return columns;
}

TTapeSound::ColumnReader ReaderOf(const std::vector<TColumn>& columns) {
    return [columns](std::size_t i) { return columns.at(i); };
}

QString Lines(const QString& groups) {
    QString lines;
    for (const QString& group : groups.split(u' ', Qt::SkipEmptyParts)) {
        lines += group + u'\n';
    }
    return lines;
}

} // namespace

class TSoundPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void PlaysTheTapeIntoTheServer_data();
    void PlaysTheTapeIntoTheServer();
    void StopsAtOnce();
    void ReportsNoOutput();
    void ReportsAServerThatGoesAway();
    void SavesTheWave();
    void ReportsAWaveThatCannotBeWritten_data();
    void ReportsAWaveThatCannotBeWritten();

private:
    QTemporaryDir Dir_;
};

void TSoundPlayerTest::PlaysTheTapeIntoTheServer_data() {
    QTest::addColumn<QString>("groups");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("letters") << QStringLiteral("00101 11000 01001 01001 00011")
                             << QStringLiteral("00101 11000 01001 01001 00011");
    QTest::newRow("figures") << QStringLiteral("11011 11101 11001 10000 00111 11111 10000")
                             << QStringLiteral("11011 11101 11001 10000 00111 11111 10000");
    QTest::newRow("single column") << QStringLiteral("10000") << QStringLiteral("10000");
    QTest::newRow("incomplete last column")
        << QStringLiteral("00101 11000 101") << QStringLiteral("00101 11000 10100");
}

// The whole tape is heard, its last column included, and the marker walks its columns in order.
void TSoundPlayerTest::PlaysTheTapeIntoTheServer() {
    QFETCH(QString, groups);
    QFETCH(QString, decoded);
    QVERIFY2(TSoundPlayer::OutputAvailable(), "no output device: run under scripts/pulse-test.sh");
    const std::vector<TColumn> columns = Columns(groups);
    const QString file = Dir_.filePath(QStringLiteral("recording.wav"));
    QFile::remove(file);

    TRecording recording(file);
    QVERIFY(recording.Started());
    TSoundPlayer player;
    QSignalSpy finished(&player, &TSoundPlayer::Finished);
    QSignalSpy failed(&player, &TSoundPlayer::Failed);
    std::vector<qint64> marked;
    connect(&player, &TSoundPlayer::ColumnChanged, this,
            [&marked](qint64 column) { marked.push_back(column); });
    bool offThread = false;
    const QString error = player.Play(columns.size(), [&](std::size_t i) {
        offThread = offThread || QThread::currentThread() != thread();
        return columns.at(i);
    });
    QCOMPARE(error, QString());
    QVERIFY(player.Playing());
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(failed.size(), 0);
    QVERIFY(!player.Playing());
    recording.Finish();

    QVERIFY2(!offThread, "the columns were read off the player's thread");
    // Each column in turn; on a machine too busy to look in every 150 ms one may be passed over.
    QVERIFY(marked.size() >= 2);
    QCOMPARE(marked.front(), qint64{0});
    QCOMPARE(marked.back(), qint64{-1});
    const auto last = marked.end() - 1;
    QVERIFY2(std::adjacent_find(marked.begin(), last, std::greater_equal<>()) == last,
             "the marker went back or stood still");
    QVERIFY2(marked[marked.size() - 2] >= static_cast<qint64>(columns.size()) - 2,
             "the marker did not reach the end of the tape");
    QVERIFY(2 * (marked.size() - 1) >= columns.size());
    QCOMPARE(testing::MinimodemDecode(file), Lines(decoded));
}

// "Anhalten" on a tape of a million columns: the sound ends with the column being heard, and
// the columns after it were never read.
void TSoundPlayerTest::StopsAtOnce() {
    QVERIFY2(TSoundPlayer::OutputAvailable(), "no output device: run under scripts/pulse-test.sh");
    const QString file = Dir_.filePath(QStringLiteral("stopped.wav"));
    QFile::remove(file);
    constexpr std::size_t Count = 1'000'000;
    const TColumn letters[] = {Col(0b00101, 5), Col(0b11000, 5), Col(0b01001, 5)};
    std::size_t read = 0;

    TRecording recording(file);
    QVERIFY(recording.Started());
    TSoundPlayer player;
    QSignalSpy finished(&player, &TSoundPlayer::Finished);
    QCOMPARE(player.Play(Count,
                         [&](std::size_t i) {
                             read = std::max(read, i + 1);
                             return letters[i % 3];
                         }),
             QString());
    QTRY_VERIFY_WITH_TIMEOUT(player.Column() >= 3, 10000);
    const qint64 heard = player.Column();
    player.Stop();
    QCOMPARE(finished.size(), 1);
    QVERIFY(!player.Playing());
    QCOMPARE(player.Column(), -1);
    player.Stop();
    QCOMPARE(finished.size(), 1);
    recording.Finish();

    // What was heard, and at most the column that was on its way.
    const QStringList groups = testing::MinimodemDecode(file).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(
        groups.size() >= heard && groups.size() <= heard + 2,
        qPrintable(QStringLiteral("%1 columns heard, %2 decoded").arg(heard).arg(groups.size())));
    for (qsizetype i = 0; i < groups.size(); ++i) {
        QCOMPARE(groups[i].toUInt(nullptr, 2), letters[i % 3].Value);
    }
    // The sink's buffer holds a fifth of a second, less than two columns.
    QVERIFY2(read <= static_cast<std::size_t>(heard) + 4, qPrintable(QString::number(read)));
}

// The server ends while a tape plays (run last: the server is gone after it): the box's text,
// then the end, as after "Anhalten".
void TSoundPlayerTest::ReportsAServerThatGoesAway() {
    QVERIFY2(TSoundPlayer::OutputAvailable(), "no output device: run under scripts/pulse-test.sh");
    TSoundPlayer player;
    QSignalSpy finished(&player, &TSoundPlayer::Finished);
    QSignalSpy failed(&player, &TSoundPlayer::Failed);
    QCOMPARE(player.Play(1000, [](std::size_t) { return Col(0b10000, 5); }), QString());
    QTRY_VERIFY_WITH_TIMEOUT(player.Column() >= 1, 10000);
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("exit")});
    QVERIFY(pactl.waitForFinished(10000));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    QCOMPARE(failed.size(), 1);
    QVERIFY(failed[0][0].toString().startsWith(QStringLiteral("Die Wiedergabe wurde abgebrochen")));
    QVERIFY(!player.Playing());
    QCOMPARE(player.Column(), -1);
}

// Without a server (the test runs with a PULSE_SERVER that does not exist): the text for the
// box, and nothing plays or signals.
void TSoundPlayerTest::ReportsNoOutput() {
    QVERIFY(!TSoundPlayer::OutputAvailable());
    TSoundPlayer player;
    QSignalSpy finished(&player, &TSoundPlayer::Finished);
    QSignalSpy column(&player, &TSoundPlayer::ColumnChanged);
    bool read = false;
    QCOMPARE(player.Play(3,
                         [&read](std::size_t) {
                             read = true;
                             return TColumn{};
                         }),
             QStringLiteral("Es ist kein Audiogerät verfügbar."));
    QVERIFY(!player.Playing());
    QTest::qWait(100);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(column.size(), 0);
    QVERIFY(!read);
}

void TSoundPlayerTest::SavesTheWave() {
    // Longer than the chunks the file is written in.
    const QString groups = QStringLiteral("00101 11000 ").repeated(20) + QStringLiteral("101");
    const std::vector<TColumn> columns = Columns(groups);
    const QString file = Dir_.filePath(QStringLiteral("Lochstreifen.wav"));
    QCOMPARE(SaveWave(file, columns.size(), ReaderOf(columns)), QString());
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const auto expected = BuildWave(TTapeSound(columns.size(), ReaderOf(columns)));
    QVERIFY(expected.has_value());
    QCOMPARE(saved.readAll(), QByteArray(reinterpret_cast<const char*>(expected->data()),
                                         static_cast<qsizetype>(expected->size())));
    QCOMPARE(testing::MinimodemDecode(file),
             Lines(QStringLiteral("00101 11000 ").repeated(20) + QStringLiteral("10100")));
}

void TSoundPlayerTest::ReportsAWaveThatCannotBeWritten_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qulonglong>("count");
    QTest::addColumn<QString>("reason");
    // A folder where the file's folder should be: even root cannot write there.
    QTest::newRow("folder is a file")
        << QStringLiteral("plain/Ton.wav") << qulonglong{3} << QString();
    QTest::newRow("name is a folder") << QStringLiteral("folder") << qulonglong{3} << QString();
    QTest::newRow("too long for a WAV file")
        << QStringLiteral("kept.wav") << qulonglong{MaxWaveColumns + 1}
        << QStringLiteral("Eine WAV-Datei fasst höchstens %1 Spalten.").arg(MaxWaveColumns);
}

// The box's text names the file and the reason; what was there before stays as it was.
void TSoundPlayerTest::ReportsAWaveThatCannotBeWritten() {
    QFETCH(QString, name);
    QFETCH(qulonglong, count);
    QFETCH(QString, reason);
    const QTemporaryDir rowDir;
    const QDir dir(rowDir.path());
    QVERIFY(dir.mkpath(QStringLiteral("folder")));
    QFile plain(dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QFile kept(dir.filePath(QStringLiteral("kept.wav")));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("old");
    kept.close();

    const QString file = dir.filePath(name);
    const QString error =
        SaveWave(file, static_cast<std::size_t>(count), [](std::size_t) { return TColumn{}; });
    QVERIFY2(error.startsWith(QStringLiteral("Der Ton konnte nicht gespeichert werden:\n") +
                              QDir::toNativeSeparators(file) + QStringLiteral("\n\n")),
             qPrintable(error));
    QVERIFY2(error.size() > file.size() + 45, qPrintable(error));
    if (!reason.isEmpty()) {
        QVERIFY(error.endsWith(reason));
    }
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("old"));
    QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden).size(), 2);
}

} // namespace telquinta

QTEST_GUILESS_MAIN(telquinta::TSoundPlayerTest)
#include "sound_player_test.moc"
