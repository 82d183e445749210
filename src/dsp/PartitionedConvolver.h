#pragma once

#include <array>
#include <atomic>
#include <span>
#include <vector>

#include "dsp/AlignedVector.h"
#include "dsp/FFT.h"
#include "dsp/Frame.h"
#include "dsp/Handover.h"

namespace fenwix {

/// Convolves one or two channels with one kernel, or two channels with a kernel each, without
/// latency.
///
/// Behind the first tap the kernel is cut into partitions of 1, 2, 4, ... taps. The partition of m
/// taps starts at tap m, so it can wait for a block of m samples and still be on time; it does so
/// at the steps that are m / 2 past a multiple of m, where no other long partition has work. Two
/// channels cost no more than one: they travel as the real and imaginary parts of one signal.
///
/// Audio thread, unless a comment says otherwise. All memory is taken at construction.
class PartitionedConvolver {
public:
    /// `size` is the number of taps, a power of two. The engine is silent until it has a kernel.
    explicit PartitionedConvolver(int size);

    /// Takes `size` taps, which the next step adopts. There is no crossfade: what the old kernel
    /// has already worked out is still played. Control thread.
    void loadKernel(const double* taps);

    /// Has the next step forget the past samples; the kernel stays. Control thread.
    void reset();

    /// Tables for transforms of up to `size` points. Any thread.
    const FftTables& getTables() const { return tables; }

    /// One step.
    void processMono(double* out, double in);
    void processStereo(double* outLeft, double* outRight, double inLeft, double inRight);

    /// One step for each frame, in place: on one of its channels, or on both.
    void processMono(std::span<Frame> frames, int channel);
    void processStereo(std::span<Frame> frames);

    /// One step for each frame, in place, on both channels: the first through this engine's kernel
    /// and the second through that of `second`, an engine of the same size whose own history rests
    /// meanwhile. The two still share one transform, and so cost little more than processStereo.
    void processPair(std::span<Frame> frames, PartitionedConvolver& second);

    /// Lets `other`, an engine of the same size, carry on with the second channel as its only one.
    void giveSecondChannel(PartitionedConvolver& other);

    /// Carries on with the only channel of `other` as the second, if the two have run in step,
    /// and says whether they had.
    bool takeSecondChannel(PartitionedConvolver& other);

    /// Replaces the two channels' past and pending samples by `scale` times their sum and
    /// difference.
    void mixHistory(double scale);

private:
    /// Partitions that start below this tap are convolved directly.
    static constexpr int kDirectTaps = 32;

    /// The frames that go through the direct taps at a time.
    static constexpr int kPieceFrames = 256;

    using DirectTaps = std::array<Frame, kDirectTaps>;

    struct Kernel {
        DirectTaps taps{};  ///< Each tap in both lanes.

        /// From entry 2m on, the 2m-point spectrum of the partition of m taps, scaled for the way
        /// back and in SpectrumOrder::Paired.
        CacheAlignedVector<Frame> spectra;
    };

    /// How the transformed input meets the partitions' spectra.
    enum class Spectra {
        Shared,    ///< One kernel for both lanes.
        Separate,  ///< A kernel for each lane.
        Mirrored,  ///< One kernel, and nothing in the second lane.
    };

    /// Where the frames' samples go in the engine's two lanes.
    enum class Lanes { Both, First, Second };

    void carryOutRequests();
    void dropSecondChannel();
    void run(std::span<Frame> frames, Lanes lanes, const Kernel& first, const Kernel& second,
             Spectra spectra);
    void settleDirectTaps(const DirectTaps& taps);

    template <typename Vector>
    void runPiece(std::span<Frame> frames, Lanes lanes, const Kernel& first, const Kernel& second,
                  Spectra spectra);

    template <typename Vector>
    void addTransformedBlock(int taps, const Kernel& first, const Kernel& second, Spectra spectra);

    int size;
    int mask;
    FftTables tables;
    Handover<Kernel> kernels;
    std::atomic<bool> resetPending = false;

    /// The block that the transforms work in starts half a page on from where the rings start
    /// in theirs. The longest stages of a transform read and write a power of two apart in both,
    /// and lines that far apart share a set of the cache, where too many push each other out.
    static constexpr int kTransformOffset = static_cast<int>(kPageSize / 2 / sizeof(Frame));

    AlignedVector<Frame, kPageSize> blocks;

    /// Two rings indexed by position: the past inputs, and the sums for the outputs to come from
    /// the transformed partitions.
    std::span<Frame> inputBlock;
    std::span<Frame> outputBlock;
    std::span<Frame> transformBlock;

    /// The direct taps that the outputs to come were last worked out with.
    DirectTaps directTaps{};

    /// The inputs of a piece of frames behind the kDirectTaps - 1 before them, and what the direct
    /// taps make of them.
    std::vector<Frame> recentInputs;
    std::vector<Frame> directOutputs;

    int position = 0;
    bool hasSecondChannel = false;
};

}  // namespace fenwix
