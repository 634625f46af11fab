// SPDX-License-Identifier: GPL-3.0-or-later
// The tape's signal on the default output: a QIODevice that makes the samples as the sink pulls
// them, and the player that follows what is heard.
#include "sound/sound_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace telquinta {

// The samples of the engine's signal, read as the sink asks for them.
class TSoundDevice : public QIODevice {
public:
    TSoundDevice(std::size_t count, TTapeSound::ColumnReader column, QObject* parent)
        : QIODevice(parent), Sound_(count, std::move(column)) {}

    bool isSequential() const override { return true; }
    bool atEnd() const override { return Sound_.AtEnd(); }
    qint64 bytesAvailable() const override {
        return static_cast<qint64>((Sound_.SampleCount() - Sound_.Position()) * 2) +
               QIODevice::bytesAvailable();
    }
    // How many samples the sink has taken.
    std::uint64_t Taken() const { return Sound_.Position(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        qint64 written = 0;
        while (written + 2 <= maxSize && !Sound_.AtEnd()) {
            const std::size_t wanted =
                std::min(Chunk_.size(), static_cast<std::size_t>((maxSize - written) / 2));
            const std::size_t count = Sound_.Read(std::span(Chunk_.data(), wanted));
            // The sink's buffer need not be aligned for 16-bit values.
            std::memcpy(data + written, Chunk_.data(), count * 2);
            written += static_cast<qint64>(count * 2);
        }
        return written;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    TTapeSound Sound_;
    std::array<std::int16_t, 2048> Chunk_{};
};

namespace {

// The sink's buffer: small enough that "Anhalten" follows the sound closely, large enough not to
// run dry on a busy machine.
constexpr int BufferMilliseconds = 200;
// After the signal's time, so long for the output to play out what it still holds; ending the
// sink earlier would cut off the last column.
constexpr qint64 PlayOutMilliseconds = BufferMilliseconds + 300;

QAudioFormat SignalFormat() {
    QAudioFormat format;
    format.setSampleRate(TTapeSound::SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

TSoundPlayer::TSoundPlayer(QObject* parent) : QObject(parent) {
    // Often enough to mark each column (150 ms) within a fraction of its time.
    Poll_.setInterval(15);
    connect(&Poll_, &QTimer::timeout, this, &TSoundPlayer::Poll);
}

TSoundPlayer::~TSoundPlayer() {
    if (Sink_) {
        // No signals from a player that is going away.
        blockSignals(true);
        Stop();
    }
}

QString TSoundPlayer::NoOutputText() {
    return QStringLiteral("Es ist kein Audiogerät verfügbar.");
}

bool TSoundPlayer::OutputAvailable() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

QString TSoundPlayer::Play(std::size_t count, TTapeSound::ColumnReader column) {
    Stop();
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) {
        return NoOutputText();
    }
    const QAudioFormat format = SignalFormat();
    if (!output.isFormatSupported(format)) {
        return QStringLiteral("Das Audiogerät „%1“ kann den Ton (8000 Hz, 16 Bit, mono) nicht "
                              "wiedergeben.")
            .arg(output.description());
    }
    auto* sink = new QAudioSink(output, format, this);
    sink->setBufferSize(format.bytesForDuration(BufferMilliseconds * 1000));
    auto* device = new TSoundDevice(count, std::move(column), sink);
    // No read-ahead: the sink takes what it plays next, and no more is made.
    device->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    sink->start(device);
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
        delete sink;
        return NoOutputText();
    }
    Sink_ = sink;
    Device_ = device;
    Count_ = count;
    Clock_.start();
    connect(sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && Sink_ && Sink_->error() != QAudio::NoError) {
            // The output gave up: nothing more is heard.
            emit Failed(QStringLiteral("Die Wiedergabe wurde abgebrochen: das Audiogerät ist "
                                       "nicht mehr verfügbar."));
            End();
        }
    });
    Poll_.start();
    return {};
}

void TSoundPlayer::Stop() {
    if (!Sink_) {
        return;
    }
    // Whatever is still in the buffers is dropped, not played.
    Sink_->reset();
    End();
}

// By the clock: the output starts as soon as the sink has its first samples, and the sink's own
// count (QAudioSink::processedUSecs) stands still for long stretches with PulseAudio.
std::uint64_t TSoundPlayer::PlayedSamples() const {
    const auto samples =
        static_cast<std::uint64_t>(Clock_.elapsed()) * std::uint64_t{TTapeSound::SampleRate} / 1000;
    // What is heard cannot be ahead of what the sink took.
    return std::min(samples, Device_->Taken());
}

void TSoundPlayer::Poll() {
    if (!Sink_) {
        return;
    }
    const std::uint64_t played = PlayedSamples();
    const std::optional<std::size_t> column = TTapeSound::ColumnOfSample(played, Count_);
    SetColumn(column ? static_cast<qint64>(*column) : -1);
    const auto signalMilliseconds =
        static_cast<qint64>(TTapeSound::SampleCount(Count_) * 1000 / TTapeSound::SampleRate);
    if (Device_->atEnd() && Clock_.elapsed() >= signalMilliseconds + PlayOutMilliseconds) {
        End();
    }
}

void TSoundPlayer::SetColumn(qint64 column) {
    if (column != Column_) {
        Column_ = column;
        emit ColumnChanged(column);
    }
}

void TSoundPlayer::End() {
    QAudioSink* sink = Sink_;
    if (sink == nullptr) {
        return;
    }
    Poll_.stop();
    Sink_ = nullptr;
    Device_ = nullptr;
    sink->disconnect(this);
    sink->stop();
    // Not at once: this may run inside one of the sink's own signals.
    sink->deleteLater();
    SetColumn(-1);
    emit Finished();
}

} // namespace telquinta
