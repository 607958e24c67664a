#!/usr/bin/env python3
"""Writes the program's notice sounds: one short chime per notice event, named after the event in
capitals (the sound names of the notice settings, matched ignoring case). 16-bit mono 16 kHz,
two soft tones each, so every event sounds a little different. Run from the repository root:
    python3 scripts/make-notice-sounds.py
"""
import math
import os
import struct
import wave

EVENTS = [
    "OnOperatorTransferChatToMe", "OnMyTransferRefused", "OnMyInviteRefused", "OnVisitorVisitingWeb",
    "OnVisitorChattingWithMe", "OnVisitorChattingWithOthers", "OnVisitorOffline", "OnVisitorWaitForChatting",
    "OnOPMClosedOperator", "OnVisitorSendMsgToMe", "OnSystemInfo", "OnOperatorStatusChanged",
    "OnOperatorSendMsgToMe", "OnWorkerSheetNotify", "OnChatNeedAttention",
]
RATE = 16000
OUT = os.path.join("src", "forms", "MainForm", "sounds")


def chime(first, second):
    samples = []
    for freq, length in ((first, 0.12), (second, 0.18)):
        n = int(RATE * length)
        for i in range(n):
            envelope = math.sin(math.pi * i / n)  # no clicks at either end
            samples.append(int(9000 * envelope * math.sin(2 * math.pi * freq * i / RATE)))
    return samples


def main():
    os.makedirs(OUT, exist_ok=True)
    for index, name in enumerate(EVENTS):
        first = 660 + 40 * index
        samples = chime(first, first * 1.25)
        with wave.open(os.path.join(OUT, name.upper() + ".wav"), "wb") as f:
            f.setnchannels(1)
            f.setsampwidth(2)
            f.setframerate(RATE)
            f.writeframes(b"".join(struct.pack("<h", s) for s in samples))


if __name__ == "__main__":
    main()
