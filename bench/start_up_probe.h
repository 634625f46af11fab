// SPDX-License-Identifier: GPL-3.0-or-later
// What a start-up probe reports once its window has been painted for the first time: the clock
// (CLOCK_MONOTONIC, which the starting process reads too), the peak memory and the number of
// shared objects loaded on one line of standard output, then the shared objects' file names one a
// line; then it quits.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace telquinta::bench {

class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(QWidget& window) : Window_(window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &Window_ && event->type() == QEvent::Paint && !Seen_) {
            Seen_ = true;
            // After the paint has been handled and its picture handed on.
            QTimer::singleShot(0, this, [this] { Report(); });
        }
        return false;
    }

private:
    void Report() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const QSet<QByteArray> libraries = Libraries();
        std::printf("%lld %lld %lld %d %d\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, PeakKiB(),
                    static_cast<long long>(libraries.size()), Window_.width(), Window_.height());
        for (const QByteArray& library : libraries) {
            std::printf("%s\n", library.constData());
        }
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    static long long PeakKiB() {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) {
            return -1;
        }
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:")) {
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
            }
        }
        return -1;
    }

    static QSet<QByteArray> Libraries() {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly)) {
            return {};
        }
        QSet<QByteArray> files;
        for (const QByteArray& line : maps.readAll().split('\n')) {
            const qsizetype slash = line.indexOf('/');
            if (slash >= 0 && line.contains(".so")) {
                files.insert(line.mid(slash));
            }
        }
        return files;
    }

    QWidget& Window_;
    bool Seen_ = false;
};

} // namespace telquinta::bench
