#pragma once
// The voice recorder's device as the recorder frame uses it: open on a prepared WAV file, record
// 16-bit mono PCM at 32000 Hz into it, save a complete WAV file, play and pause it. Errors come
// back as texts; every call on a device that is not open fails with kNoDeviceOpen.

#include <functional>
#include <memory>
#include <string>

namespace Quillmead::Vostrel {

class IVoiceRecorder {
public:
    static constexpr const char* kNoDeviceOpen = "No MCI device open";

    virtual ~IVoiceRecorder() = default;
    // Closes what is open, then opens the device on the file (which holds the WAV header).
    virtual bool Open(const std::string& wavFile, std::string& error) = 0;
    virtual bool StartRecording(std::string& error) = 0;
    // Stops recording or playback.
    virtual bool Stop(std::string& error) = 0;
    // Writes the recorded samples into the file as a complete WAV file.
    virtual bool Save(std::string& error) = 0;
    virtual void Close() = 0;
    // Plays from the current position; from the start once the end was reached.
    virtual bool Play(std::string& error) = 0;
    virtual bool Pause(std::string& error) = 0;
    virtual bool IsOpen() const = 0;
};

// The recorder of the desktop's default microphone and speakers (Qt Multimedia).
std::unique_ptr<IVoiceRecorder> MakeDesktopVoiceRecorder();

}  // namespace Quillmead::Vostrel
