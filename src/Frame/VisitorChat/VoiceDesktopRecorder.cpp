/*
 * Records from the default microphone into a WAV file and plays that file back, with one object
 * holding both directions. The path is Open, StartRecording, Save, then Play: Open positions the
 * file behind its header, the source appends samples, and Save closes the file and fills in the
 * header sizes from its length. The source and the file are both kept until Close, which each Open
 * runs first.
 */
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <memory>

#include "Frame/VisitorChat/VoiceRecorder.h"
#include "Frame/VisitorChat/WavToMp3.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

// Records into the file after its header through QAudioSource (the audio thread writes into the
// QFile through Qt's queued pushes on this thread); plays with QMediaPlayer.
class DesktopVoiceRecorder : public IVoiceRecorder {
public:
    ~DesktopVoiceRecorder() override { Close(); }

    bool Open(const std::string& wavFile, std::string& error) override {
        // Runs before any check, so a failed Open still ends the previous recording and leaves the
        // device closed.
        Close();
        const QAudioDevice input = QMediaDevices::defaultAudioInput();
        if (input.isNull()) {
            error = kNoDeviceOpen;
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(32000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!input.isFormatSupported(format)) {
            error = "the microphone cannot record 16-bit mono at 32000 Hz";
            return false;
        }
        m_file = std::make_unique<QFile>(QString::fromStdString(wavFile));
        // ReadWrite keeps the header already in the file, where WriteOnly alone would truncate it.
        // Samples start at byte 44, right behind the header that WaveHeader builds.
        if (!m_file->open(QIODevice::ReadWrite) || !m_file->seek(44)) {
            error = "the recording file cannot be written: " + m_file->errorString().toStdString();
            m_file.reset();
            return false;
        }
        m_path = wavFile;
        m_source = std::make_unique<QAudioSource>(input, format);
        return true;
    }
    bool StartRecording(std::string& error) override {
        if (!m_source || !m_file) return Fail(error);
        m_source->start(m_file.get());
        // start() returns nothing, so a failure shows only in error(). The source and file are
        // kept then, and IsOpen stays true until Close.
        if (m_source->error() != QAudio::NoError) {
            error =
                "the microphone did not start (" + std::to_string(static_cast<int>(m_source->error())) + ")";
            return false;
        }
        return true;
    }
    bool Stop(std::string& error) override {
        if (!IsOpen()) return Fail(error);
        if (m_source) m_source->stop();
        if (m_player) m_player->stop();
        return true;
    }
    // The source stops first so that nothing more is written, then flush brings out any pending
    // write error before the file is closed. PatchWaveSizes comes last because it takes the length
    // from the file on disk: one second is 64000 sample bytes, so a file of 64044.
    bool Save(std::string& error) override {
        if (!m_file) return Fail(error);
        if (m_source) m_source->stop();
        m_file->flush();
        // A full disk shows here: the file is shorter than what was recorded.
        if (m_file->error() != QFileDevice::NoError) {
            error = "the recording could not be saved: " + m_file->errorString().toStdString();
            return false;
        }
        m_file->close();
        if (!Voice::PatchWaveSizes(m_path)) {
            error = "the recording could not be saved";
            return false;
        }
        m_saved = true;
        return true;
    }
    void Close() override {
        // The source holds a plain pointer to the file, so it must be stopped and destroyed before
        // the file goes. The player likewise goes before the output it was given.
        if (m_source) m_source->stop();
        m_source.reset();
        if (m_player) m_player->stop();
        m_player.reset();
        m_output.reset();
        if (m_file) m_file->close();
        m_file.reset();
        m_saved = false;
    }
    bool Play(std::string& error) override {
        if (!IsOpen()) return Fail(error);
        // The player is created on the first Play and kept, so Play after Pause goes on from the
        // same position.
        if (!m_player) {
            m_output = std::make_unique<QAudioOutput>();
            m_player = std::make_unique<QMediaPlayer>();
            m_player->setAudioOutput(m_output.get());
            m_player->setSource(QUrl::fromLocalFile(QString::fromStdString(m_path)));
        }
        if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia) m_player->setPosition(0);
        m_player->play();
        return true;
    }
    bool Pause(std::string& error) override {
        if (!IsOpen()) return Fail(error);
        if (m_player && m_player->playbackState() == QMediaPlayer::PlayingState) m_player->pause();
        return true;
    }
    bool IsOpen() const override { return m_source || m_saved || m_player; }

private:
    static bool Fail(std::string& error) {
        error = kNoDeviceOpen;
        return false;
    }

    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QAudioSource> m_source;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
    std::string m_path;
    bool m_saved = false;
};

}  // namespace

std::unique_ptr<IVoiceRecorder> MakeDesktopVoiceRecorder() {
    return std::make_unique<DesktopVoiceRecorder>();
}

}  // namespace Quillmead::Vostrel
