#pragma once

// The commands' volume 0..100 and rate -10..10 on the scales of the speech back ends.
namespace SpeechScale {

// speech-dispatcher: both -100..100.
int dispatcherVolume(int volume);
int dispatcherRate(int rate);

// eSpeak NG, as speech-dispatcher's own eSpeak NG module maps its scale: amplitude 0..200
// (100 normal), words per minute 80..449 around a normal 170.
int espeakVolume(int volume);
int espeakRate(int rate);
constexpr int kEspeakNormalVolume = 100;
constexpr int kEspeakNormalRate = 170;

} // namespace SpeechScale
