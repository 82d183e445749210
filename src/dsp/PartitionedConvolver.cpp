#include "dsp/PartitionedConvolver.h"

#include <algorithm>
#include <bit>

#include "dsp/Complex.h"
#include "dsp/Dispatch.h"

namespace fenwix {
namespace {

double* asDoubles(Complex* points) {
    return reinterpret_cast<double*>(points);
}

const double* asDoubles(const Complex* points) {
    return reinterpret_cast<const double*>(points);
}

/// The points of a vector in the opposite order.
template <typename Vector>
Vector reversedPoints(Vector z) {
    if constexpr (kPointsIn<Vector> == 1) {
        return z;
    } else {
        return __builtin_shufflevector(z, z, 2, 3, 0, 1);
    }
}

// In the order of scrambledFftForward the points of each octave, positions 2^h to 2^(h+1) - 1, lie
// together, and bin -k sits where bin k would if that octave were read backwards. Positions 0 and
// 1 hold DC and the Nyquist bin, each its own mirror. The engine keeps its spectra in
// SpectrumOrder::Paired, which moves only the mirrors among the first eight points.

/// Calls `pair(p, q)` for the points of a vector from position p on and their mirrors, which end at
/// q and run backwards, until every point of a spectrum of at least eight points in
/// SpectrumOrder::Paired has been met once; `pair(p, p)` for a point that is its own mirror.
template <typename Vector, typename Pair>
void forEachMirroredPair(int points, Pair pair) {
    // The first eight points hold, in turn, those at 0 to 3 and 4 to 7 of the order that they
    // would otherwise have: so DC, then 4, the Nyquist bin, 5, then 2, 6, 3 and 7.
    constexpr std::array<std::array<int, 2>, 5> kFirstPairs{
        {{0, 0}, {2, 2}, {4, 6}, {1, 7}, {3, 5}}};
    for (const auto [p, q] : kFirstPairs) pair.template operator()<Complex>(p, q);
    for (int octave = 8; octave < points; octave *= 2) {
        for (int p = octave; p < octave + octave / 2; p += kPointsIn<Vector>) {
            pair.template operator()<Vector>(p, 3 * octave - kPointsIn<Vector> - p);
        }
    }
}

/// The spectrum of two real signals, one in each part, through a kernel each. With A = X[k] and
/// B the conjugate of X[-k], the first signal's spectrum is (A + B) / 2 and i times the second's
/// is (A - B) / 2; the second's product is wanted times i again, in the imaginary part.
template <typename Vector>
void multiplySeparate(double* data, const double* first, const double* second, int points) {
    forEachMirroredPair<Vector>(points, [=]<typename V>(int p, int q) {
        const V half = repeated<V>(Complex{0.5, 0.5});
        const V a = loadPoints<V>(data, p);
        const V c = reversedPoints(loadPoints<V>(data, q));
        const V sum = a + conjugate(c), difference = a - conjugate(c);
        const V atP =
            times(loadPoints<V>(first, p), sum) + times(loadPoints<V>(second, p), difference);
        const V atQ = times(reversedPoints(loadPoints<V>(first, q)), conjugate(sum)) -
                      times(reversedPoints(loadPoints<V>(second, q)), conjugate(difference));
        if (p != q) storePoints(data, q, reversedPoints(atQ * half));
        storePoints(data, p, atP * half);
    });
}

/// The spectrum of one real signal, whose upper bins are the conjugates of the lower ones.
template <typename Vector>
void multiplyMirrored(double* data, const double* factors, int points) {
    forEachMirroredPair<Vector>(points, [=]<typename V>(int p, int q) {
        const V product = times(loadPoints<V>(factors, p), loadPoints<V>(data, p));
        storePoints(data, p, product);
        if (p != q) storePoints(data, q, reversedPoints(conjugate(product)));
    });
}

/// The sum of `count` taps times the inputs before each output, one or two frames at a time.
/// `inputs` points at the first output's own input, and holds count - 1 more before it.
template <typename Vector, int kTaps>
void convolveDirectly(const Frame* inputs, Frame* outputs, int frames, const Frame* taps,
                      int count) {
    const int tapCount = kTaps > 0 ? kTaps : count;
    std::array<Vector, 32> wide;
    for (int k = 0; k < tapCount; ++k) wide[k] = repeated<Vector>(taps[k]);
    const double* const x = asDoubles(inputs);
    int i = 0;
    for (; i + kPointsIn<Vector> <= frames; i += kPointsIn<Vector>) {
        Vector sum = wide[0] * loadPoints<Vector>(x, i);
#pragma GCC unroll 32
        for (int k = 1; k < tapCount; ++k) sum += wide[k] * loadPoints<Vector>(x, i - k);
        storePoints(asDoubles(outputs), i, sum);
    }
    for (; i < frames; ++i) {
        Frame sum = taps[0] * inputs[i];
        for (int k = 1; k < tapCount; ++k) sum += taps[k] * inputs[i - k];
        outputs[i] = sum;
    }
}

}  // namespace

PartitionedConvolver::PartitionedConvolver(int size)
    : size(size),
      mask(size - 1),
      tables(2 * size),
      kernels(Kernel{{}, CacheAlignedVector<Complex>(2 * size)}),
      blocks(3 * size + kTransformOffset),
      inputBlock(blocks.data(), size),
      outputBlock(blocks.data() + size, size),
      transformBlock(blocks.data() + 2 * size + kTransformOffset, size),
      recentInputs(kDirectTaps - 1 + kPieceFrames),
      directOutputs(kPieceFrames) {}

void PartitionedConvolver::loadKernel(const double* taps) {
    Kernel& kernel = kernels.draft();
    for (int i = 0; i < std::min(size, kDirectTaps); ++i) kernel.taps[i] = Frame{taps[i], taps[i]};
    for (int m = kDirectTaps; m < size; m *= 2) {
        Complex* const spectrum = &kernel.spectra[2 * m];
        for (int i = 0; i < m; ++i) spectrum[i] = Complex{taps[m + i] / (2 * m), 0.0};
        scrambledFftForwardOfHalf(4 * m, asDoubles(spectrum), tables, SpectrumOrder::Paired);
    }
    kernels.publish();
}

void PartitionedConvolver::reset() {
    resetPending.store(true, std::memory_order_relaxed);
}

void PartitionedConvolver::carryOutRequests() {
    kernels.fetch();
    if (!resetPending.load(std::memory_order_relaxed)) return;
    resetPending.store(false, std::memory_order_relaxed);
    std::ranges::fill(inputBlock, Frame{});
    std::ranges::fill(outputBlock, Frame{});
    position = 0;
}

void PartitionedConvolver::processMono(double* out, double in) {
    Frame frame{in, 0.0};
    processMono({&frame, 1}, 0);
    *out = frame[0];
}

void PartitionedConvolver::processStereo(double* outLeft, double* outRight, double inLeft,
                                         double inRight) {
    Frame frame{inLeft, inRight};
    processStereo({&frame, 1});
    *outLeft = frame[0];
    *outRight = frame[1];
}

void PartitionedConvolver::processMono(std::span<Frame> frames, int channel) {
    carryOutRequests();
    if (hasSecondChannel) dropSecondChannel();
    const Kernel& kernel = kernels.current();
    run(frames, channel == 0 ? Lanes::First : Lanes::Second, kernel, kernel, Spectra::Mirrored);
}

void PartitionedConvolver::processStereo(std::span<Frame> frames) {
    carryOutRequests();
    hasSecondChannel = true;
    const Kernel& kernel = kernels.current();
    run(frames, Lanes::Both, kernel, kernel, Spectra::Shared);
}

void PartitionedConvolver::processPair(std::span<Frame> frames, PartitionedConvolver& second) {
    carryOutRequests();
    second.carryOutRequests();
    hasSecondChannel = true;
    run(frames, Lanes::Both, kernels.current(), second.kernels.current(), Spectra::Separate);
}

void PartitionedConvolver::run(std::span<Frame> frames, Lanes lanes, const Kernel& first,
                               const Kernel& second, Spectra spectra) {
    DirectTaps taps;
    for (int k = 0; k < kDirectTaps; ++k) taps[k] = Frame{first.taps[k][0], second.taps[k][1]};
    settleDirectTaps(taps);

    runFastest([&]<typename Vector>(Instructions<Vector>) {
        for (std::size_t done = 0; done < frames.size(); done += kPieceFrames) {
            const std::size_t count = std::min<std::size_t>(kPieceFrames, frames.size() - done);
            runPiece<Vector>(frames.subspan(done, count), lanes, first, second, spectra);
        }
    });
}

// The direct partitions' taps are applied to every sample at the step of its output, but the ones
// that they replace were applied, as the schedule has it, when each partition's block was
// complete. So when the taps change, the products that the schedule had already worked out with
// the old ones are put back. Settling on no taps at all leaves those products in the outputs to
// come, where they can be moved and mixed with the rest of the history.
void PartitionedConvolver::settleDirectTaps(const DirectTaps& taps) {
    const auto same = [](Frame a, Frame b) { return a[0] == b[0] && a[1] == b[1]; };
    if (std::ranges::equal(taps, directTaps, same)) return;
    const int count = std::min(size, kDirectTaps);
    for (int ahead = 0; ahead + 1 < count; ++ahead) {
        Frame sum{};
        for (int k = ahead + 1; k < count; ++k) {
            const int m = static_cast<int>(std::bit_floor(static_cast<unsigned>(k)));
            // The step at which the block that holds this tap's sample was complete, counted from
            // the present one.
            const int next = ahead - k + 1;
            const int workedAt = next + ((m / 2 - (position + next)) & (m - 1));
            if (workedAt < 0) {
                sum += (directTaps[k] - taps[k]) * inputBlock[(position + ahead - k) & mask];
            }
        }
        outputBlock[(position + ahead) & mask] += sum;
    }
    directTaps = taps;
}

template <typename Vector>
void PartitionedConvolver::runPiece(std::span<Frame> frames, Lanes lanes, const Kernel& first,
                                    const Kernel& second, Spectra spectra) {
    const int count = static_cast<int>(frames.size());
    const int directCount = std::min(size, kDirectTaps);
    Frame* const inputs = recentInputs.data() + kDirectTaps - 1;
    for (int k = 1; k < directCount; ++k) inputs[-k] = inputBlock[(position - k) & mask];
    switch (lanes) {
        case Lanes::Both: std::ranges::copy(frames, inputs); break;
        case Lanes::First:
            for (int i = 0; i < count; ++i) inputs[i] = Frame{frames[i][0], 0.0};
            break;
        case Lanes::Second:
            for (int i = 0; i < count; ++i) inputs[i] = Frame{frames[i][1], 0.0};
            break;
    }
    if (directCount == kDirectTaps) {
        convolveDirectly<Vector, kDirectTaps>(inputs, directOutputs.data(), count,
                                              directTaps.data(), kDirectTaps);
    } else {
        convolveDirectly<Vector, 0>(inputs, directOutputs.data(), count, directTaps.data(),
                                    directCount);
    }

    // The transformed partitions have work only at multiples of half the smallest of them, so the
    // piece goes from one such step to the next.
    const int stride = std::min(size, kDirectTaps / 2);
    for (int i = 0; i < count;) {
        if (const int due = 2 * (position & -position); due >= kDirectTaps && due < size) {
            addTransformedBlock<Vector>(due, first, second, spectra);
        }
        const int run = std::min(count - i, stride - (position & (stride - 1)));
        Frame* const pending = &outputBlock[position];
        std::copy_n(inputs + i, run, &inputBlock[position]);
        for (int j = 0; j < run; ++j) {
            const Frame output = directOutputs[i + j] + pending[j];
            pending[j] = Frame{};
            switch (lanes) {
                case Lanes::Both: frames[i + j] = output; break;
                case Lanes::First: frames[i + j][0] = output[0]; break;
                case Lanes::Second: frames[i + j][1] = output[0]; break;
            }
        }
        position = (position + run) & mask;
        i += run;
    }
}

template <typename Vector>
void PartitionedConvolver::addTransformedBlock(int taps, const Kernel& first, const Kernel& second,
                                               Spectra spectra) {
    double* const data = asDoubles(transformBlock.data());
    const double* const spectrum = asDoubles(&first.spectra[2 * taps]);

    // The position is a multiple of half a block, so no half block wraps round the rings. The
    // transforms read the block's two halves from the ring of inputs, and add the four quarters of
    // their result to the ring of outputs.
    const int half = taps / 2;
    const auto ring = [&](std::span<Frame> frames, int offset) {
        return asDoubles(&frames[(position + offset) & mask]);
    };
    // One kernel for both lanes is a product point by point, which the transform makes itself.
    scrambledFftForwardOfHalf(
        4 * taps, data, tables, {ring(inputBlock, -taps), ring(inputBlock, -half)},
        SpectrumOrder::Paired, spectra == Spectra::Shared ? spectrum : nullptr);
    switch (spectra) {
        case Spectra::Shared: break;
        case Spectra::Separate:
            multiplySeparate<Vector>(data, spectrum, asDoubles(&second.spectra[2 * taps]),
                                     2 * taps);
            break;
        case Spectra::Mirrored: multiplyMirrored<Vector>(data, spectrum, 2 * taps); break;
    }
    scrambledFftBackwardAdding(4 * taps, data, tables,
                               {ring(outputBlock, 0), ring(outputBlock, half),
                                ring(outputBlock, 2 * half), ring(outputBlock, 3 * half)},
                               SpectrumOrder::Paired);
}

void PartitionedConvolver::dropSecondChannel() {
    for (int i = 0; i < size; ++i) inputBlock[i][1] = outputBlock[i][1] = 0.0;
    hasSecondChannel = false;
}

void PartitionedConvolver::giveSecondChannel(PartitionedConvolver& other) {
    carryOutRequests();
    other.carryOutRequests();
    settleDirectTaps({});
    for (int i = 0; i < size; ++i) {
        other.inputBlock[i] = Frame{inputBlock[i][1], 0.0};
        other.outputBlock[i] = Frame{outputBlock[i][1], 0.0};
    }
    other.directTaps = {};
    other.position = position;
    dropSecondChannel();
}

bool PartitionedConvolver::takeSecondChannel(PartitionedConvolver& other) {
    carryOutRequests();
    other.carryOutRequests();
    if (other.position != position) return false;
    settleDirectTaps({});
    other.settleDirectTaps({});
    for (int i = 0; i < size; ++i) {
        inputBlock[i][1] = other.inputBlock[i][0];
        outputBlock[i][1] = other.outputBlock[i][0];
    }
    hasSecondChannel = true;
    return true;
}

void PartitionedConvolver::mixHistory(double scale) {
    settleDirectTaps({});
    for (Frame& frame : inputBlock) frame = sumAndDifference(frame) * scale;
    for (Frame& frame : outputBlock) frame = sumAndDifference(frame) * scale;
    hasSecondChannel = true;
}

}  // namespace fenwix
