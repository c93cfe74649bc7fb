#include "platform/qt/QtSound.h"

#include <filesystem>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>


namespace platform {

namespace {

// The end of one sound, awaited by a synchronous caller.
struct Ending {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    bool ok = false;
    void finish(bool result)
    {
        std::lock_guard lock(mutex);
        if (done)
            return;
        done = true;
        ok = result;
        cv.notify_all();
    }
};

// Starts a sound on the user-interface thread; the effect deletes itself at
// its end. A sound that has not ended limitMs after its start is dropped.
void start(const QString& file, std::shared_ptr<Ending> ending, long limitMs)
{
    auto* effect = new QSoundEffect(QCoreApplication::instance());
    auto finished = [effect, ending](bool ok) {
        ending->finish(ok);
        effect->deleteLater();
    };
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, finished] {
        if (effect->status() == QSoundEffect::Ready && !effect->isPlaying())
            effect->play();
        else if (effect->status() == QSoundEffect::Error)
            finished(false);
    });
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect, finished] {
        if (!effect->isPlaying() && effect->status() == QSoundEffect::Ready)
            finished(true);
    });
    QTimer::singleShot(static_cast<int>(limitMs), effect, [finished] { finished(false); });
    effect->setSource(QUrl::fromLocalFile(file));
}

}  // namespace

bool QtSound::play(const std::string& wavPath, PlayMode mode)
{
    const QString file = QFileInfo(QString::fromStdString(wavPath)).absoluteFilePath();
    const long duration = wavDurationMs(file.toStdString());
    QCoreApplication* app = QCoreApplication::instance();
    if (duration < 0 || !app || QMediaDevices::audioOutputs().isEmpty())
        return false;
    // Time for the sound and for opening the device.
    const long limit = std::min(duration, 600000L) + 3000;
    auto ending = std::make_shared<Ending>();
    const bool onGui = QThread::currentThread() == app->thread();
    if (onGui)
        start(file, ending, limit);
    else
        QMetaObject::invokeMethod(app, [file, ending, limit] { start(file, ending, limit); }, Qt::QueuedConnection);
    if (mode == PlayMode::Async)
        return true;
    if (onGui) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            std::lock_guard lock(ending->mutex);
            if (ending->done)
                loop.quit();
        });
        poll.start(10);
        loop.exec();
    } else {
        std::unique_lock lock(ending->mutex);
        return ending->cv.wait_for(lock, std::chrono::milliseconds(limit + 1000), [&] { return ending->done; }) &&
               ending->ok;
    }
    std::lock_guard lock(ending->mutex);
    return ending->ok;
}

bool QtSound::hasOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

namespace {

// The player of a machine without audio output: plays nothing, and answers
// whether the file exists as the real player would.
class SilentPlayer : public Sound {
public:
    bool play(const std::string& wavPath, PlayMode) override
    {
        std::error_code ec;
        return std::filesystem::is_regular_file(wavPath, ec);
    }
    bool hasOutput() override { return false; }
};

}  // namespace

std::unique_ptr<Sound> makeSound()
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return std::make_unique<SilentPlayer>();
    return std::make_unique<QtSound>();
}

}  // namespace platform
