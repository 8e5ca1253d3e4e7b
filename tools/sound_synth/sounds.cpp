/*
 * Synthesizes the shipped sounds from noise, oscillators, filters and envelopes, and lists them as
 * recipes under their paths. buildList stores closures that carry the parameters; nothing is
 * rendered until a caller runs one. A one-shot builds its own Sound, adds layers computed sample
 * by sample, then applies its effects and a final level. Beds and music pile several layers onto
 * one Sound, and bed or loopMusic then joins the end to the start. Noise and random choices come
 * from generators with fixed seeds, so the number and order of draws are part of the result:
 * changing either changes the rendered samples.
 */
#include "sounds.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

constexpr int kFx = 44100;    // one-shots
// A layer must pass its filters and oscillators the rate of the Sound it renders into. Helpers
// that read s.rate work at both rates; those that name kFx, such as clack, need a Sound made at
// 44100.
constexpr int kBed = 22050;   // loops and music: long, and mostly below 10 kHz

// Quiet samples pass almost unchanged (0.1 gives 0.0997) while loud ones bend towards 1 (2.2 gives
// 0.976), so layers can add up past full scale without a hard edge.
float softClip(float x) { return std::tanh(x); }
// Twelve semitones double the frequency: note 69 is 440 Hz, 81 is 880 Hz and 57 is 220 Hz.
float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// ------------------------------------------------------------------ weapons

struct Shot {
    float thumpHz;    // the body's pitch at the start
    float thumpTau;   // s
    float crack;      // 0..1: the supersonic snap
    float blastCut;   // Hz: the blast's colour (low: shotgun, high: pistol)
    float blastTau;   // s
    float tail;       // s of the echo
    float room;       // reverb mix
    uint64_t seed;
};

// Four layers make the shot: a blast of filtered noise, a few milliseconds of high snap, a low
// thump falling in pitch and a duller echo. They are summed before the soft clip, so a strong
// blast squeezes the others as one loud event would.
Sound shot(const Shot& p) {
    Sound s{kFx, {}};
    Rng rng(p.seed);
    LowPass blastLp, tailLp;
    Svf crackHp;
    Phase body;
    // The rifle's tail of 0.9 s gives 0.95 s of sound.
    const float length = 0.05f + p.tail;
    // The layer captures the locals above by reference, and its filters and phase carry state from
    // one sample to the next. add therefore has to call it in time order and be done with it
    // before this function returns.
    s.add(0, length, [&](float t) {
        // One draw feeds the blast, the snap and the echo, so they are differently filtered views
        // of the same noise. Separate draws would also shift the random sequence for the samples
        // that follow.
        const float n = rng.bipolar();
        // The cutoff starts at blastCut and sinks to 40% of it with a 30 ms time constant: 5000 Hz
        // falls towards 2000 Hz for the rifle, so the blast darkens as it fades.
        const float blast = blastLp.process(n, p.blastCut * (0.4f + 0.6f * std::exp(-t / 0.03f)), kFx) *
                            strike(t, 0.0008f, p.blastTau) * 2.2f;
        const float snap = crackHp.process(n, 3500, 0.7f, kFx).high * strike(t, 0.0002f, 0.004f) * p.crack;
        // The thump falls from thumpHz to 45% of it, from 95 Hz towards about 43 Hz for the rifle.
        const float hz = p.thumpHz * (0.45f + 0.55f * std::exp(-t / 0.04f));
        const float thump = sine(body.step(hz, kFx)) * strike(t, 0.001f, p.thumpTau) * 1.4f;
        const float echo = tailLp.process(n, 900, kFx) * strike(t, 0.02f, p.tail / 3.5f) * 0.5f;
        return softClip(blast + snap + thump + echo);
    });
    // The edge fade comes after the reverb so that it shapes the ringing too, and the level is set
    // last because both steps before it change the samples.
    s.reverb(p.room, 0.8f);
    s.fadeEdges(0.002f);
    s.normalize(0.95f);
    return s;
}

/// A string let go: a low pluck falling in pitch, the string's buzz and the air it pushes.
Sound release(float hz, float length, float click, uint64_t seed) {
    Sound s{kFx, {}};
    Rng rng(seed);
    Phase string, buzz;
    Svf air;
    s.add(0, length, [&](float t) {
        // The pitch starts 60% sharp and settles within a few hundredths of a second: the
        // longbow's 98 Hz begins near 157 Hz.
        const float f = hz * (1.0f + 0.6f * std::exp(-t / 0.015f));
        // The buzz runs at 2.01 times the string, just off the octave, so it drifts against the
        // string instead of locking to it.
        const float twang = (sine(string.step(f, kFx)) + 0.3f * saw(buzz.step(f * 2.01f, kFx))) * strike(t, 0.001f, length / 4);
        const float whoosh = air.process(rng.bipolar(), 700 + 1800 * std::exp(-t / 0.05f), 1.5f, kFx).band *
                             strike(t, 0.004f, 0.06f) * 1.5f;
        // This is a second draw in the same sample, after the one for the air. Swapping the two
        // lines would change the rendered noise.
        const float snap = rng.bipolar() * strike(t, 0.0002f, 0.003f) * click;
        return softClip(twang + whoosh + snap);
    });
    s.reverb(0.15f, 0.4f);
    s.fadeEdges(0.002f);
    s.normalize(0.85f);
    return s;
}

/// A blade or a thrown shaft through the air: noise in a band that sweeps up and back down.
Sound whoosh(float lowHz, float highHz, float length, float weight, uint64_t seed) {
    Sound s{kFx, {}};
    Rng rng(seed);
    Svf band;
    LowPass body;
    s.add(0, length, [&](float t) {
        const float x = t / length;
        // Half a sine: 0 at both ends and 1 in the middle. It moves the band and sets the
        // loudness, so the knife goes from 900 Hz up to 3200 Hz and back while swelling and
        // fading.
        const float sweep = std::sin(kPi * x);
        const float n = rng.bipolar();
        // The band is scaled by the square of the sweep, which gathers it around the middle, while
        // the low body follows the plain sweep and so spreads wider. A weight of 0, as for the
        // knife, leaves the body out.
        return band.process(n, lowHz + (highHz - lowHz) * sweep, 2.5f, kFx).band * sweep * sweep * 2.0f +
               body.process(n, 200, kFx) * sweep * weight * 3.0f;
    });
    s.fadeEdges(0.004f);
    s.normalize(0.8f);
    return s;
}

/// A metal part striking another: a click and a short ring.
void clack(Sound& s, float at, float ringHz, float loud, uint64_t seed) {
    // Adds to a Sound the caller owns and leaves reverb, fades and level to the caller, so several
    // clacks can share one finish.
    Rng rng(seed);
    Svf ring;
    s.add(at, 0.12f, [&](float t) {
        const float hit = rng.bipolar() * strike(t, 0.0002f, 0.004f);
        // The click itself drives the narrow ring filter, which goes on sounding after the 4 ms
        // burst has died down. That leftover is the metallic ring.
        return (hit + ring.process(hit, ringHz, 18.0f, kFx).band * 0.6f) * loud;
    });
}

Sound reload() {
    Sound s{kFx, {}};
    // A silent layer fixes the span at 0.75 s, just past the end of the last clack at 0.62 + 0.12
    // = 0.74 s.
    s.add(0, 0.75f, [](float) { return 0.0f; });
    clack(s, 0.02f, 1900, 0.8f, 11);   // magazine out
    clack(s, 0.30f, 1400, 0.9f, 12);   // magazine in
    clack(s, 0.52f, 2600, 1.0f, 13);   // bolt back
    clack(s, 0.62f, 2200, 1.0f, 14);   // and home
    s.reverb(0.1f, 0.3f);
    s.fadeEdges(0.002f);
    s.normalize(0.8f);
    return s;
}

Sound hitMarker() {
    Sound s{kFx, {}};
    Phase p;
    // A step of 0 Hz reads the phase without moving it on. Doubling it gives a tone at 4800 Hz, an
    // octave up, that stays locked to the 2400 Hz one.
    s.add(0, 0.09f, [&](float t) { return (sine(p.step(2400, kFx)) + 0.3f * sine(p.step(0, kFx) * 2)) * strike(t, 0.001f, 0.018f); });
    s.fadeEdges(0.001f);
    s.normalize(0.7f);
    return s;
}

/// Bell-like notes: a few inharmonic partials, each with its own decay.
void bell(Sound& s, float at, float hz, float length, float loud) {
    // The upper partials sit at 2.76 and 5.4 times the pitch and die sooner than the lowest, so
    // the note starts bright and ends nearly pure. For a length of 0.6 s the three decay constants
    // are 0.2, 0.1 and 0.05 s.
    Phase a, b, c;
    s.add(at, length, [&](float t) {
        return (sine(a.step(hz, s.rate)) * strike(t, 0.002f, length / 3) + 0.5f * sine(b.step(hz * 2.76f, s.rate)) * strike(t, 0.001f, length / 6) +
                0.25f * sine(c.step(hz * 5.4f, s.rate)) * strike(t, 0.001f, length / 12)) *
               loud;
    });
}

Sound kill() {
    Sound s{kFx, {}};
    // Note 88 is about 1319 Hz and note 95, seven semitones up, about 1976 Hz: a rising fifth. The
    // second starts at 0.09 s while the first still rings.
    bell(s, 0.0f, midiHz(88), 0.6f, 0.6f);
    bell(s, 0.09f, midiHz(95), 0.8f, 0.6f);
    s.reverb(0.25f, 0.5f);
    s.fadeEdges(0.002f);
    s.normalize(0.75f);
    return s;
}

// ------------------------------------------------------------------ footsteps and impacts

struct Step {
    float cut;     // Hz of the crunch
    float q;
    // Must stay well below the sample rate, since it is turned into a chance per sample.
    float grains;  // crunch grains per second
    float thud;    // 0..1 of the heel's low thud
    float length;
    uint64_t seed;
};

Sound footstep(const Step& p) {
    Sound s{kFx, {}};
    Rng rng(p.seed);
    Svf crunch;
    Phase heel;
    float grain = 0;
    s.add(0, p.length, [&](float t) {
        // The chance per sample is the grain rate over the sample rate, so 120 grains a second on
        // grass is about 0.0027. A new grain sets the level back to 1 instead of adding to it, so
        // grains that overlap do not pile up.
        if (rng.unit() < p.grains / kFx) grain = 1.0f;
        // This is a loss per sample, so its duration depends on the rate: at 44100 Hz a grain
        // halves in about 138 samples, or 3 ms.
        grain *= 0.995f;
        // The constant 0.35 keeps some noise going between grains; without it the step would break
        // up into separate ticks.
        const float n = rng.bipolar() * (0.35f + grain);
        const float body = crunch.process(n, p.cut, p.q, kFx).band * note(t, p.length, 0.008f, p.length * 0.7f);
        // The heel drops from 110 Hz towards 70 Hz.
        const float thud = sine(heel.step(70 + 40 * std::exp(-t / 0.02f), kFx)) * strike(t, 0.002f, 0.03f) * p.thud;
        return body * 1.5f + thud;
    });
    s.fadeEdges(0.002f);
    s.normalize(0.6f);
    return s;
}

Sound impact(float ringHz, float ringQ, float thud, float bright, float length, uint64_t seed) {
    Sound s{kFx, {}};
    Rng rng(seed);
    Svf ring;
    LowPass dull;
    Phase low;
    s.add(0, length, [&](float t) {
        const float n = rng.bipolar();
        // A dull material gets a longer, softer strike: brightness 1 (rock) decays in 6 ms and 0.2
        // (flesh) in 22 ms. Below, brightness also scales how much of the bare strike is heard,
        // while the ring it excites keeps its level.
        const float hit = n * strike(t, 0.0003f, 0.006f + 0.02f * (1 - bright));
        const float body = ring.process(hit, ringHz, ringQ, kFx).band * 1.5f;
        const float weight = (dull.process(n, 300, kFx) * 2 + sine(low.step(60, kFx))) * strike(t, 0.002f, length / 5) * thud;
        return softClip(hit * bright + body + weight);
    });
    s.reverb(0.12f, 0.3f);
    s.fadeEdges(0.002f);
    s.normalize(0.85f);
    return s;
}

// ------------------------------------------------------------------ animals

/// A voiced call through two formants: pitch follows `contour(x)` (x = 0..1 of the call).
Sound voice(float length, float f1, float f2, float rough, float growl, float drive,
            const std::function<float(float)>& contour, uint64_t seed) {
    // The source is a sawtooth plus noise, shaped by two band filters and chopped by a growl.
    // `drive` multiplies the signal ahead of the soft clip, so it sets how distorted the call is;
    // the final level is fixed by normalize. `contour` returns Hz and is read once per sample.
    Sound s{kFx, {}};
    Rng rng(seed);
    Phase glottis, vib, am;
    Svf formant1, formant2;
    s.add(0, length, [&](float t) {
        const float x = t / length;
        const float hz = contour(x) * (1.0f + 0.02f * sine(vib.step(5.5f, kFx)));
        const float src = saw(glottis.step(hz, kFx)) + rough * rng.bipolar();
        // The flutter swings between 1 - growl and 1, 28 times a second. The roar's growl of 0.6
        // lets the level dip to 0.4; a growl of 0 leaves it steady at 1.
        const float flutter = 1.0f - growl * 0.5f * (1.0f + sine(am.step(28.0f, kFx)));
        // The first formant climbs from 90% to 110% of f1 during the call, 378 to 462 Hz for the
        // roar, while the second holds still.
        const float v = formant1.process(src, f1 * (0.9f + 0.2f * x), 4.0f, kFx).band +
                        0.7f * formant2.process(src, f2, 6.0f, kFx).band;
        return softClip(v * flutter * drive) * note(t, length, 0.04f, length * 0.35f);
    });
    s.reverb(0.3f, 0.9f);
    s.fadeEdges(0.003f);
    s.normalize(0.9f);
    return s;
}

Sound bite(float snapHz, float crunch, uint64_t seed) {
    Sound s{kFx, {}};
    Rng rng(seed);
    Svf teeth;
    LowPass meat;
    Phase jaw;
    s.add(0, 0.45f, [&](float t) {
        const float n = rng.bipolar();
        const float snap = teeth.process(n, snapHz, 3.0f, kFx).band * strike(t, 0.0005f, 0.02f) * 2.5f;
        // The tear is timed from 30 ms after the snap, so for those first 30 ms strike is given a
        // negative time.
        const float tear = meat.process(n, 1200, kFx) * strike(t - 0.03f, 0.01f, 0.12f) * crunch * 2.0f;
        const float thud = sine(jaw.step(90, kFx)) * strike(t, 0.001f, 0.05f);
        return softClip(snap + tear + thud);
    });
    s.reverb(0.2f, 0.6f);
    s.fadeEdges(0.002f);
    s.normalize(0.9f);
    return s;
}

// ------------------------------------------------------------------ speech

/// One syllable of a speech-like line: an optional consonant of shaped noise, then a vowel whose
/// pitch glides from `hz0` to `hz1`. Vowels are 'a', 'e', 'i', 'o', 'u' and '@' (a schwa).
struct Syllable {
    // Lines are written as positional lists, so reaching a later field means filling the ones
    // before it: {'i', 0.12f, 136, 130, 0, 0.0f, true} gives no hiss and an unused hiss length
    // just to set `stop`.
    char vowel;
    float length;      // s of the vowel
    float hz0, hz1;    // pitch at its start and end
    float hiss = 0;    // Hz of the consonant's noise band (s ~ 5000, sh ~ 2600, h ~ 1200); 0: none
    // Read only when `hiss` is above 0; a bare stop has a fixed burst of 35 ms.
    float hissLength = 0.06f;
    bool stop = false;  // a plosive (t, k, p): a short burst and a gap before the vowel
};

// The centres in Hz of the three filters that give a vowel its colour, lowest first.
struct Formants {
    float f1, f2, f3;
};

Formants vowelFormants(char v) {
    switch (v) {
    case 'a': return {730, 1090, 2440};
    case 'e': return {530, 1840, 2480};
    case 'i': return {300, 2250, 2900};
    case 'o': return {570, 840, 2410};
    case 'u': return {320, 900, 2380};
    // Covers '@' and also any letter not listed, which is then spoken as a schwa.
    default: return {500, 1500, 2500};
    }
}

/// A man's voice saying syllables: a glottal buzz through three formant filters that glide from
/// vowel to vowel, with breath, jitter and noise consonants. `strain` roughens and tightens it
/// (a shout, a cry of pain); `gap` is the silence between syllables.
Sound speech(const std::vector<Syllable>& line, float strain, float gap, uint64_t seed) {
    Sound s{kFx, {}};
    // The oscillators, filters and generator live outside the loop, so their state runs on from
    // syllable to syllable and the line sounds like one voice rather than separate clips.
    Rng rng(seed);
    Phase glottis, vib;
    Svf r1, r2, r3, hissBand;
    LowPass tone;
    float start = 0.03f;
    // Starting at the first vowel's own formants means the first syllable has nothing to glide
    // from. The empty check is needed because front() on an empty vector is undefined.
    Formants now = vowelFormants(line.empty() ? '@' : line.front().vowel);
    for (const Syllable& syl : line) {
        // Hiss wins over stop for the length and the band. With both set, the consonant lasts
        // hissLength around the hiss frequency but keeps the stop's wider filter and sharp
        // envelope.
        const float consonant = syl.hiss > 0 ? syl.hissLength : (syl.stop ? 0.035f : 0.0f);
        if (syl.hiss > 0 || syl.stop) {
            const float hz = syl.hiss > 0 ? syl.hiss : 3000;
            s.add(start, consonant, [&](float t) {
                const float n = hissBand.process(rng.bipolar(), hz, syl.stop ? 1.0f : 2.5f, kFx).band;
                const float env = syl.stop ? strike(t, 0.001f, 0.008f) * 1.6f : note(t, consonant, 0.015f, 0.02f) * 0.5f;
                return n * env;
            });
        }
        // A stop leaves 15 ms of silence before its vowel. In "right behind you" the second
        // syllable starts at 0.03 + 0.16 + 0.02 = 0.21 s, so its vowel begins at 0.21 + 0.035 +
        // 0.015 = 0.26 s.
        const float v0 = start + consonant + (syl.stop ? 0.015f : 0.0f);
        const Formants goal = vowelFormants(syl.vowel);
        s.add(v0, syl.length, [&](float t) {
            const float x = t / syl.length;
            // The mouth moves to the vowel over its first 60 ms.
            const float k = 1.0f - std::exp(-1.0f / (0.02f * kFx));
            // Each sample closes the same small share of the remaining distance, with a time
            // constant of 20 ms, so about 95% is covered after 60 ms. `now` keeps its value after
            // the vowel, and the next syllable glides on from there.
            now.f1 += (goal.f1 - now.f1) * k;
            now.f2 += (goal.f2 - now.f2) * k;
            now.f3 += (goal.f3 - now.f3) * k;
            // The random pitch error grows with strain, from 1.2% either way at 0 to 4.8% at 1.
            const float jitter = 1.0f + 0.012f * rng.bipolar() * (1.0f + 3.0f * strain);
            const float hz = (syl.hz0 + (syl.hz1 - syl.hz0) * x) * (1.0f + 0.015f * sine(vib.step(5.0f, kFx))) * jitter;
            // Strain opens the tone filter: 2800 Hz at rest, 4400 Hz at a strain of 0.8. Together
            // with more breath and narrower formants this makes the voice harsher.
            const float buzz = tone.process(saw(glottis.step(hz, kFx)), 2800 + 2000 * strain, kFx);
            const float src = buzz + (0.05f + 0.25f * strain) * rng.bipolar();
            const float q = 5.0f + 4.0f * strain;
            const float v = r1.process(src, now.f1, q, kFx).band + 0.6f * r2.process(src, now.f2, q, kFx).band +
                            0.25f * r3.process(src, now.f3, q, kFx).band;
            return softClip(v * (1.5f + 2.0f * strain)) * note(t, syl.length, 0.025f, syl.length * 0.3f);
        });
        // The next start is counted from the end of this vowel, so consonant, gap and vowel
        // lengths add up along the line. A `gap` of 0 joins the syllables directly.
        start = v0 + syl.length + gap;
    }
    s.reverb(0.12f, 0.5f);
    s.fadeEdges(0.003f);
    s.normalize(0.85f);
    return s;
}

// ------------------------------------------------------------------ interface

Sound blip(float fromHz, float toHz, float length, float loud) {
    Sound s{kFx, {}};
    Phase p;
    s.add(0, length, [&](float t) {
        // The glide is held at `toHz` once the length is reached, so a last sample slightly past
        // the end cannot overshoot it.
        const float hz = fromHz + (toHz - fromHz) * std::min(1.0f, t / length);
        return (sine(p.step(hz, kFx)) * 0.8f + 0.2f * triangle(p.step(0, kFx))) * strike(t, 0.0015f, length / 3) * loud;
    });
    s.fadeEdges(0.001f);
    // `loud` has to appear in the target as well, because scaling to a fixed level would cancel
    // the one applied in the layer. The hover sound, at 0.5, ends at 0.3.
    s.normalize(0.6f * loud);
    return s;
}

Sound locked() {
    Sound s{kFx, {}};
    Phase p;
    LowPass lp;
    // The square wave's upper harmonics are cut at 1200 Hz, which leaves a dull buzz, and the
    // envelope itself rounds off the start and end.
    s.add(0, 0.18f, [&](float t) { return lp.process(square(p.step(140, kFx)), 1200, kFx) * note(t, 0.18f, 0.004f, 0.06f); });
    s.normalize(0.5f);
    return s;
}

Sound coins() {
    Sound s{kFx, {}};
    // The notes are G, C and E, a major chord going up. Each starts while the one before is still
    // ringing.
    bell(s, 0.0f, midiHz(91), 0.25f, 0.5f);
    bell(s, 0.07f, midiHz(96), 0.35f, 0.5f);
    bell(s, 0.12f, midiHz(100), 0.4f, 0.4f);
    s.fadeEdges(0.002f);
    s.normalize(0.6f);
    return s;
}

// ------------------------------------------------------------------ beds (loops)

/// Wind: noise through a band whose centre and loudness wander slowly; `gusts` 0..1.
void wind(Sound& s, float seconds, float centre, float gusts, float loud, uint64_t seed) {
    Rng rng(seed);
    Svf band;
    Phase slow1, slow2;
    s.add(0, seconds, [&](float) {
        // The two slow waves take about 7.7 s and 3.2 s per turn, so the gusts do not fall into a
        // regular beat. Their weights keep w within 0..1.
        const float w = 0.5f + 0.3f * sine(slow1.step(0.13f, s.rate)) + 0.2f * sine(slow2.step(0.31f, s.rate));
        // With gusts at 0 the level stays at 1. At 0.7 it runs from 0.3 in a lull to 1.7 at the
        // peak, and squaring w makes the peaks short and the lulls long.
        const float g = (1.0f - gusts) + gusts * w * w * 2.0f;
        // The same w moves the band between 70% and 130% of the centre, so the desert's 500 Hz
        // wanders from 350 to 650 Hz and stronger gusts also sound higher.
        return band.process(rng.bipolar(), centre * (0.7f + 0.6f * w), 1.2f, s.rate).band * g * loud;
    });
}

/// Insects: thin tones pulsing at their own rates.
void insects(Sound& s, float seconds, int count, float lowHz, float highHz, float loud, uint64_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Pitch, pulse, swell and offset are drawn once per insect, outside the layer, so each
        // keeps its character for the whole bed.
        const float hz = lowHz + (highHz - lowHz) * rng.unit();
        const float pulse = 12 + 40 * rng.unit();
        const float swell = 0.05f + 0.15f * rng.unit();
        const float offset = rng.unit();
        Phase tone, beat, breath;
        // The phases are copied into the layer and advance there, which is why it is mutable.
        s.add(0, seconds, [=](float) mutable {
            const float b = 0.5f + 0.5f * sine(beat.step(pulse, s.rate));
            // Cutting off the negative half silences an insect for half of its swell, and the
            // random offset keeps them from all falling silent together. One swell takes between 5
            // and 20 s.
            const float w = std::max(0.0f, sine(breath.step(swell, s.rate) + offset));
            return sine(tone.step(hz, s.rate)) * b * b * w * loud;
        });
    }
}

/// Birds: short chirps at random moments, each a quick pitch glide.
void birds(Sound& s, float seconds, float rate, float lowHz, float highHz, float loud, uint64_t seed) {
    Rng rng(seed);
    // The wait between calls is 0.3 to 1.7 times 1 / rate, so `rate` is the average number of
    // calls a second and must be above 0. In the jungle, at 1.6, the waits run from about 0.19 to
    // 1.06 s.
    for (float at = rng.unit() / rate; at < seconds - 0.6f; at += (0.3f + rng.unit() * 1.4f) / rate) {
        const float hz = lowHz + (highHz - lowHz) * rng.unit();
        const int notes = 1 + static_cast<int>(rng.unit() * 4);
        for (int k = 0; k < notes; ++k) {
            const float len = 0.05f + 0.08f * rng.unit();
            const float glide = 0.7f + 0.6f * rng.unit();
            Phase p;
            s.add(at + k * (len + 0.03f), len, [=](float t) mutable {
                // The pitch moves in a straight line to glide times its start: with a glide of
                // 1.3, a chirp at 3000 Hz ends at 3900 Hz. Values below 1 fall.
                return sine(p.step(hz * (1 + (glide - 1) * t / len), s.rate)) * note(t, len, 0.01f, len * 0.5f) * loud;
            });
        }
    }
}

void rainBed(Sound& s, float seconds, uint64_t seed) {
    Rng rng(seed);
    Svf hiss;
    s.add(0, seconds, [&](float) { return hiss.process(rng.bipolar(), 5000, 0.7f, s.rate).band * 0.25f; });
    // Ninety drops a second over the hiss, each a 30 ms ping that falls in pitch by up to 24%. The
    // 13 s rendered for the 12 s rain loop hold 1170 of them.
    for (int i = 0; i < static_cast<int>(seconds * 90); ++i) {
        // Leaving out the last 50 ms keeps each 30 ms drop inside the bed.
        const float at = rng.unit() * (seconds - 0.05f);
        const float hz = 1500 + 3500 * rng.unit();
        const float loud = 0.05f + 0.15f * rng.unit();
        Phase p;
        s.add(at, 0.03f, [=](float t) mutable { return sine(p.step(hz * (1 - t * 8), s.rate)) * strike(t, 0.0005f, 0.006f) * loud; });
    }
}

/// A loop of `seconds`: the layers render a little longer and the extra is cross-faded over the start.
Sound bed(float seconds, int rate, float fade, const std::function<void(Sound&, float)>& layers) {
    Sound s{rate, {}};
    layers(s, seconds + fade);
    // Fixes the length before the cross-fade, cutting layers that ran over and padding short ones
    // with silence. A 16 s bed with a 1 s fade is 17 s here, or 374850 samples.
    s.samples.resize(static_cast<size_t>((seconds + fade) * rate), 0.0f);
    // The level is set after this step, since mixing the two ends together alters the samples.
    s.loopSeamless(fade);
    s.normalize(0.7f);
    return s;
}
Sound bed(float seconds, const std::function<void(Sound&, float)>& layers) { return bed(seconds, kBed, 1.0f, layers); }

// ------------------------------------------------------------------ music

/// A plucked string (Karplus-Strong): a burst of noise in a delay line that loses its highs.
void pluck(Sound& s, float at, float hz, float length, float loud, float bright, uint64_t seed) {
    Rng rng(seed);
    // The delay line holds one period, cut to whole samples, so the pitch lands slightly high: 880
    // Hz at 22050 gives 25 samples, or 882 Hz. At least two samples are kept so that a cell and
    // its neighbour are different ones.
    const size_t d = std::max<size_t>(2, static_cast<size_t>(s.rate / hz));
    std::vector<float> line(d);
    for (float& v : line) v = rng.bipolar();
    size_t i = 0;
    float prev = 0;
    s.add(at, length, [&, d](float t) {
        const float y = line[i];
        const float next = line[(i + 1) % d];
        // Averaging with the neighbour wears down the highs, and `bright` sets how much of the
        // plain sample is kept instead. The loss of 0.4% applies once per period, so high notes
        // fade sooner: after a second about 17% is left at 440 Hz, against 86% at 37 Hz.
        line[i] = (bright * y + (1 - bright) * (y + next) * 0.5f) * 0.996f;
        i = (i + 1) % d;
        prev = y;
        return prev * loud * note(t, length, 0.0f, 0.05f);
    });
}

void pad(Sound& s, float at, float hz, float length, float loud, float cutoff) {
    Phase a, b, c;
    LowPass lp;
    s.add(at, length, [&](float t) {
        // The second saw is 0.6% sharp, which makes the pair beat slowly, about 1.3 times a second
        // at 220 Hz. The third adds weight an octave below.
        const float x = saw(a.step(hz, s.rate)) + saw(b.step(hz * 1.006f, s.rate)) + 0.5f * saw(c.step(hz * 0.5f, s.rate));
        // The envelope times are shares of the length, so a longer chord also swells and dies away
        // more slowly.
        return lp.process(x, cutoff, s.rate) * note(t, length, length * 0.3f, length * 0.4f) * loud;
    });
}

void flute(Sound& s, float at, float hz, float length, float loud, uint64_t seed) {
    Rng rng(seed);
    Phase p, vib;
    LowPass breath;
    s.add(at, length, [&](float t) {
        // The vibrato deepens over the first third of a second, so short notes stay nearly
        // straight.
        const float v = 1.0f + 0.006f * sine(vib.step(5.0f, s.rate)) * std::min(1.0f, t * 3);
        const float tone = sine(p.step(hz * v, s.rate)) + 0.15f * sine(p.step(0, s.rate) * 2);
        return (tone + breath.process(rng.bipolar(), 2500, s.rate) * 0.15f) * note(t, length, 0.06f, length * 0.3f) * loud;
    });
}

void marimba(Sound& s, float at, float hz, float loud) {
    Phase a, b;
    // The partial two octaves up has an extra decay of about 33 ms, so it is heard as the mallet's
    // knock while the note itself rings on.
    s.add(at, 0.7f, [&](float t) { return (sine(a.step(hz, s.rate)) + 0.25f * sine(b.step(hz * 4.0f, s.rate)) * std::exp(-t * 30)) * strike(t, 0.001f, 0.18f) * loud; });
}

void kick(Sound& s, float at, float loud) {
    Phase p;
    // The pitch dives from 140 Hz towards 50 Hz.
    s.add(at, 0.35f, [&](float t) { return sine(p.step(50 + 90 * std::exp(-t / 0.03f), s.rate)) * strike(t, 0.001f, 0.09f) * loud; });
}

void handDrum(Sound& s, float at, float hz, float loud, uint64_t seed) {
    Rng rng(seed);
    Phase p;
    s.add(at, 0.3f, [&](float t) {
        // The skin's pitch starts 50% sharp, 165 Hz for a 110 Hz drum, and drops back within a few
        // hundredths of a second. The short burst of noise is the slap of the hand.
        return (sine(p.step(hz * (1 + 0.5f * std::exp(-t / 0.01f)), s.rate)) * strike(t, 0.001f, 0.07f) + rng.bipolar() * strike(t, 0.0005f, 0.008f) * 0.4f) * loud;
    });
}

void shaker(Sound& s, float at, float loud, uint64_t seed) {
    Rng rng(seed);
    Svf hp;
    s.add(at, 0.08f, [&](float t) { return hp.process(rng.bipolar(), 6000, 0.8f, s.rate).high * note(t, 0.08f, 0.01f, 0.05f) * loud; });
}

// `scale` and `chords` must not be empty, because the code takes remainders by their sizes. Chords
// repeat from the start if there are more bars than entries.
struct Track {
    float bpm;
    int root;                     // midi note of the key
    std::vector<int> scale;       // semitones above the root
    std::vector<int> chords;      // scale degrees, one per bar
    int bars;
    uint64_t seed;
};

/// A scale degree (any integer) as a midi note: degrees past the scale climb an octave.
float degree(const Track& k, int d) {
    const int n = static_cast<int>(k.scale.size());
    // Plain division rounds towards zero, so negative degrees are rounded down by hand to keep the
    // index within the scale. With seven notes, -1 gives octave -1 and index 6, -7 gives octave -1
    // and index 0, and 9 gives octave 1 and index 2.
    const int octave = d >= 0 ? d / n : -((-d + n - 1) / n);
    const int i = d - octave * n;
    return static_cast<float>(k.root + 12 * octave + k.scale[i]);
}

Sound desertMusic() {
    const Track k{84, 50, {0, 1, 4, 5, 7, 8, 10}, {0, 0, 6, 5, 0, 1, 6, 0}, 8, 101};  // D, a Phrygian dominant air
    Sound s{kBed, {}};
    Rng rng(k.seed);
    // At 84 beats a minute a beat lasts about 0.71 s, and the eight bars of four about 22.9 s.
    const float beat = 60.0f / k.bpm;
    for (int bar = 0; bar < k.bars; ++bar) {
        const float t0 = bar * 4 * beat;
        const int c = k.chords[bar % k.chords.size()];
        // The pad lasts half a second beyond its bar, so one chord fades out under the next. In
        // the last bar that overhang is what loopMusic wraps onto the start.
        pad(s, t0, midiHz(degree(k, c) - 12), 4 * beat + 0.5f, 0.10f, 700);
        pluck(s, t0, midiHz(degree(k, c) - 24), 4 * beat, 0.35f, 0.3f, k.seed + bar);
        for (int b = 0; b < 8; ++b) {
            const float at = t0 + b * beat / 2;
            // Of the eight half-beats, 0 and 4 get the deep drum, the odd ones get a light drum
            // 70% of the time, and 2 and 6 get none. The random draw happens only on odd steps, so
            // changing this pattern also changes the melody notes that follow.
            if (b % 4 == 0) handDrum(s, at, 110, 0.5f, k.seed + bar * 8 + b);
            else if (b % 2 == 1 && rng.unit() < 0.7f) handDrum(s, at, 190, 0.25f, k.seed + bar * 8 + b);
            // Picks one of the seven scale notes from the chord's root upwards, so the tune stays
            // within the key whatever is drawn.
            if (rng.unit() < 0.55f) pluck(s, at, midiHz(degree(k, c + static_cast<int>(rng.unit() * 7))), beat, 0.22f, 0.5f, k.seed * 7 + bar * 8 + b);
        }
    }
    return s;
}

Sound jungleMusic() {
    const Track k{104, 55, {0, 2, 4, 7, 9}, {0, 3, 1, 4, 0, 3, 2, 4}, 8, 202};  // G major pentatonic
    Sound s{kBed, {}};
    Rng rng(k.seed);
    const float beat = 60.0f / k.bpm;
    for (int bar = 0; bar < k.bars; ++bar) {
        const float t0 = bar * 4 * beat;
        const int c = k.chords[bar % k.chords.size()];
        marimba(s, t0, midiHz(degree(k, c) - 12), 0.4f);
        marimba(s, t0 + 2 * beat, midiHz(degree(k, c + 2) - 12), 0.3f);
        for (int b = 0; b < 16; ++b) {
            const float at = t0 + b * beat / 4;
            shaker(s, at, b % 2 ? 0.08f : 0.14f, k.seed + bar * 16 + b);
            // The low drum falls on steps 0 and 8 of the sixteen, with a pick-up on 6 and 14 in
            // 60% of cases.
            if (b % 8 == 0 || (b % 8 == 6 && rng.unit() < 0.6f)) handDrum(s, at, 95, 0.5f, k.seed + 31 * b + bar);
            if (b % 4 == 2) handDrum(s, at, 240, 0.2f, k.seed + 17 * b + bar);
            // The scale has five notes, so c + 5 is the chord's root an octave up, and the draw
            // reaches five degrees above that.
            if (b % 2 == 0 && rng.unit() < 0.5f) marimba(s, at, midiHz(degree(k, c + 5 + static_cast<int>(rng.unit() * 6))), 0.25f);
        }
    }
    return s;
}

Sound mountainMusic() {
    const Track k{66, 52, {0, 2, 3, 5, 7, 9, 10}, {0, 3, 4, 0, 5, 3, 4, 4}, 8, 303};  // E dorian
    Sound s{kBed, {}};
    Rng rng(k.seed);
    const float beat = 60.0f / k.bpm;
    for (int bar = 0; bar < k.bars; ++bar) {
        const float t0 = bar * 4 * beat;
        const int c = k.chords[bar % k.chords.size()];
        // Every other scale degree stacked on the root makes a triad. On chord 0 the notes are E,
        // G and B, an E minor chord.
        for (int v : {0, 2, 4}) pad(s, t0, midiHz(degree(k, c + v) - 12), 4 * beat + 0.8f, 0.07f, 1100);
        pluck(s, t0, midiHz(degree(k, c) - 24), 4 * beat, 0.3f, 0.2f, k.seed + bar);
        // A slow melody: two or three long notes a bar, stepping near the chord.
        float at = t0;
        int d = c + 7;
        // The 0.01 s margin absorbs rounding in the running sum, which could otherwise start an
        // extra note right at the bar line. A two-beat note begun on the last beat rings into the
        // next bar.
        while (at < t0 + 4 * beat - 0.01f) {
            const float len = beat * (rng.unit() < 0.5f ? 1 : 2);
            // Moves by -2 to 2 degrees from the last note. The clamp below then holds the line
            // between c + 4 and c + 11, so it can wander without leaving the chord's
            // neighbourhood.
            d += static_cast<int>(rng.unit() * 5) - 2;
            d = std::clamp(d, c + 4, c + 11);
            // The seed comes from the start time in hundredths of a second, which gives the notes
            // of one bar different breath noise.
            flute(s, at, midiHz(degree(k, d)), len * 0.95f, 0.18f, k.seed + static_cast<uint64_t>(at * 100));
            at += len;
        }
    }
    return s;
}

Sound menuMusic(const Track& k) {
    Sound s{kBed, {}};
    const float beat = 60.0f / k.bpm;
    for (int bar = 0; bar < k.bars; ++bar) {
        const float t0 = bar * 4 * beat;
        const int c = k.chords[bar % k.chords.size()];
        for (int v : {0, 2, 4}) pad(s, t0, midiHz(degree(k, c + v)), 4 * beat + 0.5f, 0.06f, 1500);
        pluck(s, t0, midiHz(degree(k, c) - 12), 2 * beat, 0.35f, 0.2f, k.seed + bar);
        // The offset of 50 gives the second bass note its own noise burst, since bar numbers here
        // stay far below it.
        pluck(s, t0 + 2 * beat, midiHz(degree(k, c) - 12), 2 * beat, 0.3f, 0.2f, k.seed + bar + 50);
        // Degree 7 is the root an octave up, which holds because the menu tracks have seven-note
        // scales.
        const int arp[8] = {0, 2, 4, 7, 4, 2, 4, 7};
        for (int b = 0; b < 8; ++b) pluck(s, t0 + b * beat / 2, midiHz(degree(k, c + arp[b]) + 12), beat, 0.14f, 0.55f, k.seed * 3 + bar * 8 + b);
        kick(s, t0, 0.5f);
        kick(s, t0 + 2 * beat, 0.4f);
        // An extra kick on the last half-beat of each second bar leads into the next.
        if (bar % 2 == 1) kick(s, t0 + 3.5f * beat, 0.3f);
    }
    return s;
}

/// A music track, looped: the last bar's tail (notes and the room ringing past the end) wraps onto the start.
Sound loopMusic(Sound s, float bpm, int bars) {
    // The loop is exactly the bars' length: 8 bars at 96 beats a minute are 20 s, or 441000
    // samples at 22050. The tempo and bar count must match those used to render the track, or the
    // seam would miss the beat.
    const size_t loopLen = static_cast<size_t>(bars * 4 * 60.0f / bpm * s.rate);
    // Two seconds of silence are added first, to give the last notes and the reverb room to ring
    // out.
    s.samples.resize(std::max(s.samples.size(), loopLen) + static_cast<size_t>(2 * s.rate), 0.0f);
    s.reverb(0.2f, 0.7f);
    if (s.samples.size() > loopLen) {
        // What rings past the loop point is added to the opening, as it would be heard on a second
        // pass. The level is set after this, because the sum can be louder than either part.
        for (size_t i = loopLen; i < s.samples.size(); ++i) s.samples[i - loopLen] += s.samples[i];
        s.samples.resize(loopLen);
    } else {
        s.samples.resize(loopLen, 0.0f);
    }
    s.normalize(0.6f);
    return s;
}

// ------------------------------------------------------------------ vehicles

Sound engineLoop() {
    // 1 s of an engine firing at 30 Hz: the vehicle pitches it up with the revs. Every part repeats
    // a whole number of times a second, so the cross-faded ends meet in phase.
    return bed(1.0f, kFx, 0.25f, [](Sound& s, float sec) {
        Phase f, h2, h3, fire;
        LowPass lp;
        Rng rng(501);
        s.add(0, sec, [&](float) {
            const float x = saw(f.step(30, kFx)) + 0.5f * square(h2.step(60, kFx)) + 0.3f * saw(h3.step(90, kFx));
            // The pulse runs at half the firing rate, so alternate firings are stronger and
            // weaker, between 0.4 and 1.
            const float pulse = 0.7f + 0.3f * sine(fire.step(15, kFx));
            return lp.process(x * pulse + rng.bipolar() * 0.1f, 900, kFx);
        });
    });
}

Sound horn() {
    Sound s{kFx, {}};
    Phase a, b;
    LowPass lp;
    // The two tones are about a major third apart, and the filter takes the edge off their square
    // waves.
    s.add(0, 0.6f, [&](float t) { return lp.process(square(a.step(415, kFx)) + square(b.step(523, kFx)), 2500, kFx) * note(t, 0.6f, 0.01f, 0.05f); });
    s.normalize(0.6f);
    return s;
}

Sound rotorLoop() {
    // 12 blade passes a second, so the loop closes on a pass.
    return bed(1.0f, kFx, 0.25f, [](Sound& s, float sec) {
        Rng rng(601);
        LowPass lp;
        Phase blade, whine;
        s.add(0, sec, [&](float) {
            // Half a pass in, so the loop's seam falls between two chops rather than on one.
            const float b = blade.step(12, kFx) + 0.5f;
            // The fractional part of b runs from 0 to 1 over a pass, so the chop jumps to 1 and
            // dies to almost nothing before the next. The half pass added above puts the first
            // chop about 42 ms in.
            const float chop = std::exp(-(b - std::floor(b)) * 9.0f);
            return lp.process(rng.bipolar(), 500, kFx) * (0.3f + 2.0f * chop) + 0.08f * sine(whine.step(1200, kFx));
        });
    });
}

Sound skidLoop() {
    return bed(2.0f, kFx, 0.5f, [](Sound& s, float sec) {
        Rng rng(701);
        Svf squeal;
        Phase wobble;
        s.add(0, sec, [&](float) {
            // A narrow band wanders between 950 and 1250 Hz. Three turns a second make six whole
            // ones in the 2 s loop, so the wobble meets itself at the seam.
            return squeal.process(rng.bipolar(), 1100 + 150 * sine(wobble.step(3, kFx)), 12.0f, kFx).band;
        });
    });
}

// ------------------------------------------------------------------ the list

std::vector<Recipe> buildList() {
    std::vector<Recipe> r;
    // These helpers differ in the flag they store: false for one-shots, true for loops.
    auto one = [&](std::string path, std::function<Sound()> f) { r.push_back({std::move(path), false, std::move(f)}); };
    auto loop = [&](std::string path, std::function<Sound()> f) { r.push_back({std::move(path), true, std::move(f)}); };

    // A shot per weapon kind: rifles crack and echo, shotguns boom, handguns snap, automatics are short.
    const Shot rifle{95, 0.10f, 0.9f, 5000, 0.05f, 0.9f, 0.25f, 1};
    // The rifle is captured by value because the closures outlive this function. Both paths that
    // use it render the same samples.
    one("audio/rifle_shot", [=] { return shot(rifle); });
    one("audio/weapons/HuntingRifle", [=] { return shot(rifle); });
    one("audio/weapons/ScopedRifle", [] { return shot({90, 0.11f, 1.0f, 5200, 0.055f, 1.0f, 0.25f, 2}); });
    one("audio/weapons/SniperRifle", [] { return shot({75, 0.14f, 1.0f, 4500, 0.07f, 1.4f, 0.3f, 3}); });
    one("audio/weapons/LeverCarbine", [] { return shot({105, 0.09f, 0.7f, 4800, 0.045f, 0.8f, 0.22f, 4}); });
    one("audio/weapons/DoubleBarrel", [] { return shot({65, 0.16f, 0.3f, 2200, 0.09f, 1.0f, 0.3f, 5}); });
    one("audio/weapons/PumpShotgun", [] { return shot({70, 0.14f, 0.3f, 2500, 0.08f, 0.9f, 0.28f, 6}); });
    one("audio/weapons/Pistol", [] { return shot({160, 0.05f, 0.6f, 7000, 0.03f, 0.45f, 0.18f, 7}); });
    one("audio/weapons/MagnumRevolver", [] { return shot({110, 0.09f, 0.8f, 5500, 0.05f, 0.7f, 0.22f, 8}); });
    one("audio/weapons/AssaultRifle", [] { return shot({120, 0.06f, 0.8f, 6000, 0.035f, 0.4f, 0.18f, 9}); });
    one("audio/weapons/Smg", [] { return shot({150, 0.045f, 0.5f, 7500, 0.025f, 0.3f, 0.15f, 10}); });
    one("audio/weapons/HeavyMachineGun", [] { return shot({80, 0.09f, 0.9f, 4000, 0.05f, 0.5f, 0.2f, 11}); });
    // Bow and crossbow releases; blades and the spear cut the air.
    one("audio/weapons/Longbow", [] { return release(98, 0.45f, 0.3f, 21); });
    one("audio/weapons/Crossbow", [] { return release(160, 0.3f, 1.0f, 22); });
    one("audio/weapons/Knife", [] { return whoosh(900, 3200, 0.22f, 0.0f, 23); });
    one("audio/weapons/WarAxe", [] { return whoosh(350, 1400, 0.4f, 0.5f, 24); });
    one("audio/weapons/ThrowingSpear", [] { return whoosh(500, 2000, 0.5f, 0.2f, 25); });
    one("audio/weapons/Reload", [] { return reload(); });
    one("audio/weapons/HitMarker", [] { return hitMarker(); });
    one("audio/weapons/Kill", [] { return kill(); });

    // Footsteps per ground kind.
    one("audio/footsteps/sand", [] { return footstep({900, 1.0f, 60, 0.3f, 0.22f, 31}); });
    one("audio/footsteps/grass", [] { return footstep({2800, 0.8f, 120, 0.25f, 0.2f, 32}); });
    one("audio/footsteps/dirt", [] { return footstep({1300, 1.2f, 40, 0.7f, 0.18f, 33}); });
    one("audio/footsteps/rock", [] { return footstep({3200, 3.0f, 15, 0.6f, 0.12f, 34}); });
    one("audio/footsteps/snow", [] { return footstep({1800, 0.9f, 260, 0.35f, 0.28f, 35}); });

    // Deer calls; dinosaur roars, growls and bites.
    one("audio/deer_call", [] { return voice(0.9f, 900, 2400, 0.05f, 0.0f, 1.5f, [](float x) { return 330 + 220 * std::sin(kPi * std::min(1.0f, x * 1.4f)); }, 41); });
    one("audio/deer_alarm", [] { return voice(0.3f, 1200, 3000, 0.9f, 0.0f, 2.0f, [](float x) { return 180 - 60 * x; }, 42); });
    // The power of 0.6 brings the peak forward: the pitch climbs from 55 to 100 Hz at about 0.3 of
    // the call and then sinks slowly.
    one("audio/dino_roar", [] { return voice(2.2f, 420, 1100, 0.4f, 0.6f, 3.5f, [](float x) { return 55 + 45 * std::sin(kPi * std::pow(x, 0.6f)); }, 43); });
    one("audio/raptor_screech", [] { return voice(0.9f, 1600, 3400, 0.3f, 0.3f, 3.0f, [](float x) { return 520 + 380 * std::sin(kPi * x); }, 44); });
    one("audio/creature_growl", [] { return voice(1.6f, 300, 800, 0.5f, 0.8f, 2.5f, [](float x) { return 48 + 12 * std::sin(2 * kPi * x); }, 45); });
    one("audio/dino_bite", [] { return bite(1400, 1.0f, 46); });
    one("audio/creature_bite", [] { return bite(1800, 0.7f, 47); });

    // The ranger's voice: acknowledgements, orders, an alert, pain and death, and a laugh.
    one("audio/npc/ranger_follow_1", [] {  // "right behind you"
        return speech({{'a', 0.16f, 128, 136}, {'i', 0.12f, 136, 130, 0, 0.0f, true}, {'a', 0.2f, 140, 118, 1200}, {'u', 0.22f, 120, 100}}, 0.05f, 0.02f, 71);
    });
    one("audio/npc/ranger_follow_2", [] {  // "on my way"
        return speech({{'o', 0.16f, 120, 128}, {'a', 0.15f, 132, 138}, {'e', 0.3f, 140, 108}}, 0.05f, 0.03f, 72);
    });
    one("audio/npc/ranger_stay_1", [] {  // "holding here"
        return speech({{'o', 0.18f, 130, 124, 1200}, {'i', 0.12f, 124, 120, 0, 0.0f, true}, {'i', 0.28f, 126, 100, 1200}}, 0.05f, 0.03f, 73);
    });
    one("audio/npc/ranger_stay_2", [] {  // "I'll wait"
        return speech({{'a', 0.2f, 124, 132}, {'e', 0.26f, 134, 104, 0, 0.0f, true}}, 0.05f, 0.04f, 74);
    });
    one("audio/npc/ranger_move", [] {  // "moving up"
        return speech({{'u', 0.17f, 126, 134}, {'i', 0.13f, 134, 128}, {'@', 0.22f, 136, 112, 0, 0.0f, true}}, 0.1f, 0.02f, 75);
    });
    one("audio/npc/ranger_alert", [] {  // "contact!"
        return speech({{'o', 0.15f, 170, 185, 0, 0.0f, true}, {'a', 0.24f, 195, 150, 0, 0.0f, true}}, 0.45f, 0.02f, 76);
    });
    one("audio/npc/ranger_pain_1", [] { return speech({{'@', 0.22f, 175, 130, 1200, 0.04f}}, 0.8f, 0, 77); });
    one("audio/npc/ranger_pain_2", [] { return speech({{'a', 0.3f, 190, 140}}, 0.9f, 0, 78); });
    one("audio/npc/ranger_death", [] { return speech({{'a', 0.35f, 170, 150, 1200, 0.05f}, {'o', 0.8f, 145, 70}}, 0.7f, 0.02f, 79); });
    one("audio/npc/ranger_laugh", [] {  // "ha ha ha"
        return speech({{'a', 0.13f, 150, 140, 1200}, {'a', 0.12f, 145, 132, 1200}, {'a', 0.2f, 138, 112, 1200}}, 0.2f, 0.06f, 80);
    });

    // Impacts.
    one("audio/impacts/flesh", [] { return impact(250, 2.0f, 1.0f, 0.2f, 0.3f, 51); });
    one("audio/impacts/wood", [] { return impact(620, 9.0f, 0.3f, 0.5f, 0.35f, 52); });
    one("audio/impacts/rock", [] { return impact(2600, 14.0f, 0.2f, 1.0f, 0.3f, 53); });
    one("audio/impacts/ground", [] { return impact(180, 1.5f, 0.8f, 0.4f, 0.3f, 54); });

    // Interface.
    one("audio/ui/click", [] { return blip(1600, 1300, 0.05f, 1.0f); });
    one("audio/ui/hover", [] { return blip(900, 950, 0.035f, 0.5f); });
    one("audio/ui/back", [] { return blip(1100, 700, 0.08f, 0.9f); });
    one("audio/ui/locked", [] { return locked(); });
    one("audio/ui/coins", [] { return coins(); });
    one("audio/highway/coin", [] { return blip(1320, 1760, 0.25f, 0.8f); });
    one("audio/crosshair_on", [] { return blip(1500, 2100, 0.06f, 0.6f); });
    one("audio/crosshair_off", [] { return blip(1500, 1000, 0.06f, 0.4f); });

    // Ambient loops per biome, and the rain of night mode.
    loop("audio/ambient/desert", [] {
        // Without a rate or fade this picks the overload at 22050 Hz with a 1 s fade, so `sec`
        // arrives as 17.
        return bed(16, [](Sound& s, float sec) {
            wind(s, sec, 500, 0.7f, 0.5f, 61);
            insects(s, sec, 2, 4200, 5200, 0.015f, 62);
        });
    });
    loop("audio/ambient/jungle", [] {
        return bed(16, [](Sound& s, float sec) {
            wind(s, sec, 1800, 0.2f, 0.12f, 63);
            insects(s, sec, 7, 3000, 7000, 0.02f, 64);
            birds(s, sec, 1.6f, 1800, 4200, 0.08f, 65);
        });
    });
    loop("audio/ambient/mountain", [] {
        return bed(16, [](Sound& s, float sec) {
            wind(s, sec, 350, 0.95f, 0.7f, 66);
            birds(s, sec, 0.25f, 2400, 3200, 0.05f, 67);
        });
    });
    loop("audio/rain", [] { return bed(12, [](Sound& s, float sec) { rainBed(s, sec, 68); }); });

    // Music: one track per biome and one for the menus.
    loop("audio/desert_music", [] { return loopMusic(desertMusic(), 84, 8); });
    loop("audio/jungle_music", [] { return loopMusic(jungleMusic(), 104, 8); });
    loop("audio/mountain_music", [] { return loopMusic(mountainMusic(), 66, 8); });
    // The menus' playlist: one arrangement in three keys and moods.
    const Track menu1{96, 45, {0, 2, 3, 5, 7, 8, 10}, {0, 5, 2, 6, 0, 5, 3, 4}, 8, 404};  // A minor
    const Track menu2{88, 43, {0, 2, 4, 5, 7, 9, 11}, {0, 4, 5, 3, 0, 4, 1, 4}, 8, 405};  // G major
    const Track menu3{104, 40, {0, 2, 3, 5, 7, 9, 10}, {0, 6, 5, 6, 0, 3, 4, 4}, 8, 406};  // E dorian
    // The menu tracks are passed in, so their loop length is read from the same Track that was
    // rendered.
    loop("music/menu_theme_1", [=] { return loopMusic(menuMusic(menu1), menu1.bpm, menu1.bars); });
    loop("music/menu_theme_2", [=] { return loopMusic(menuMusic(menu2), menu2.bpm, menu2.bars); });
    loop("music/menu_theme_3", [=] { return loopMusic(menuMusic(menu3), menu3.bpm, menu3.bars); });

    // Vehicles.
    loop("audio/vehicles/engine", engineLoop);
    one("audio/vehicles/horn", horn);
    loop("audio/vehicles/rotor", rotorLoop);
    loop("audio/vehicles/skid", skidLoop);
    return r;
}

}  // namespace

const std::vector<Recipe>& shippedSounds() {
    // Built on the first call and kept for the whole run, so later calls return the same list and
    // references to it stay valid.
    static const std::vector<Recipe> list = buildList();
    return list;
}

}  // namespace synth
