#pragma once

// How long the gaze must rest on a key before it is carried out. With the dwell following the
// language model, a likely key needs less than the selection time and an unlikely one more
// ("cascading dwell", Mott et al., CHI 2017), always between a floor and a ceiling around the
// selection time: a user resting on a rare letter is never surprised by a very fast one, and a
// look sweeping over a likely key does not type it.
class KeyDwell
{
public:
    struct Settings {
        bool followsModel = true;
        int floorPercent = 35;    // of the selection time, the shortest dwell
        int ceilingPercent = 250; // of the selection time, the longest dwell
    };

    // The dwell of a key of the given probability among knownKeys keys the model knows (any
    // probability below 0: a key it knows nothing about, which keeps the selection time).
    static int dwellMs(int selectionMs, double probability, int knownKeys, const Settings &settings);
    // The dwell as a multiple of the selection time, before the floor and the ceiling: 1 for a
    // key as likely as any of the known keys, less for likelier ones.
    static double unboundedFactor(double probability, int knownKeys);
};
