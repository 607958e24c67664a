#pragma once
// The notice sounds on Qt Multimedia, the player the notification manager plays through. The
// program's own sounds are WAVs in the resource file (:/sounds/<NAME>.wav), found by name
// ignoring case; they and a WAV file the operator chose are decoded here (NoticeWave) and played
// through one audio output. Another sound file plays through QMediaPlayer. Each new sound stops
// the one still playing. A missing sound or a file that is no audio gives one Warn line and
// silence.
//
// Not QSoundEffect: this Qt release's sample cache loses a load asked for while its loading thread
// winds down after the one before (the effect stays loading for good), and once that happened
// the next change of sound waits for that thread for ever.

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "forms/NotifyManage.h"

class QAudioOutput;
class QAudioSink;
class QMediaPlayer;

namespace Quillmead::Vostrel {

namespace NoticeWave {
struct Pcm;
}

class MainFormSound : public QObject, public INotifySoundPlayer {
public:
    MainFormSound();
    ~MainFormSound() override;

    void PlayResource(const std::string& name) override;
    void PlayFile(const std::string& path) override;
    void Stop() override;
    void Prepare(const std::string& name) override;

    // The resource path of one of the program's sounds (empty when there is none of that name).
    static QString ResourceFor(const std::string& name);
    // What was played (tests): the address of the last WAV given to the output ("qrc:/sounds/..."
    // or the file's), and of the last other file given to the media player; Forget clears both.
    QString Played() const { return m_played; }
    QMediaPlayer* Player() const { return m_player; }
    void Forget() { m_played.clear(); }
    // How many of the program's own sounds have been decoded (each once).
    int Decoded() const { return static_cast<int>(m_own.size()); }

private:
    // The own sound of that name and resource path decoded (once); null when there is none of
    // that name (an empty path) or it does not decode.
    const NoticeWave::Pcm* Own(const std::string& name, const QString& resource);
    void Play(const NoticeWave::Pcm& pcm, const QString& address);

    QHash<QString, std::shared_ptr<const NoticeWave::Pcm>> m_own;
    QAudioSink* m_sink = nullptr;
    QByteArray m_outputId;  // the output the sink was made for
    QBuffer m_samples;
    bool m_noOutputSaid = false;
    QString m_played;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
};

// Gives the notification manager this player (the page module does it once it is loaded).
void InstallNoticeSounds();

}  // namespace Quillmead::Vostrel
