#include "dsp/PartitionedConvolver.h"

#include <algorithm>
#include <functional>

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

void multiplyPoints(double* data, const double* factors, int points) {
    runFastest([=]<typename Vector>(Instructions<Vector>) {
        for (int i = 0; i < points; i += kPointsIn<Vector>) {
            const ComplexFactor factor(loadPoints<Vector>(factors, i));
            storePoints(data, i, factor * loadPoints<Vector>(data, i));
        }
    });
}

}  // namespace

PartitionedConvolver::PartitionedConvolver(int size)
    : size(size),
      mask(size - 1),
      tables(2 * size),
      kernels(Kernel{{}, std::vector<Complex>(2 * size)}),
      inputBlock(size),
      outputBlock(size),
      transformBlock(size) {}

void PartitionedConvolver::loadKernel(const double* taps) {
    Kernel& kernel = kernels.draft();
    for (int i = 0; i < std::min(size, kDirectTaps); ++i) kernel.taps[i] = Frame{taps[i], taps[i]};
    for (int m = kDirectTaps; m < size; m *= 2) {
        Complex* const spectrum = &kernel.spectra[2 * m];
        for (int i = 0; i < m; ++i) spectrum[i] = Complex{taps[m + i] / (2 * m), 0.0};
        std::fill_n(spectrum + m, m, Complex{});
        scrambledFftForward(4 * m, asDoubles(spectrum), tables.fftTable.data());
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
    runFastest([&](auto) {
        for (Frame& frame : frames) frame[channel] = step(Frame{frame[channel], 0.0}, kernel)[0];
    });
}

void PartitionedConvolver::processStereo(std::span<Frame> frames) {
    carryOutRequests();
    hasSecondChannel = true;
    const Kernel& kernel = kernels.current();
    runFastest([&](auto) {
        for (Frame& frame : frames) frame = step(frame, kernel);
    });
}

Frame PartitionedConvolver::step(Frame input, const Kernel& kernel) {
    if (size > 1) addDirectBlock<1>(kernel);

    // The lowest set bit of the position is half the size of the one other partition that is due.
    if (const int due = 2 * (position & -position); due > 0 && due < size) {
        switch (due) {
            case 2: addDirectBlock<2>(kernel); break;
            case 4: addDirectBlock<4>(kernel); break;
            case 8: addDirectBlock<8>(kernel); break;
            case 16: addDirectBlock<16>(kernel); break;
            default: addTransformedBlock(due, kernel);
        }
    }

    const Frame output = kernel.taps[0] * input + outputBlock[position];
    inputBlock[position] = input;
    outputBlock[position] = Frame{};
    position = (position + 1) & mask;
    return output;
}

template <int kTaps>
void PartitionedConvolver::addDirectBlock(const Kernel& kernel) {
    std::array<Frame, kTaps> block;
    for (int i = 0; i < kTaps; ++i) block[i] = inputBlock[(position - kTaps + i) & mask];

    Frame* const outputs = outputBlock.data();
    const int start = position, wrap = mask;
#pragma GCC unroll 32
    for (int delay = 0; delay < 2 * kTaps - 1; ++delay) {
        Frame sum = outputs[(start + delay) & wrap];
#pragma GCC unroll 16
        for (int i = 0; i < kTaps; ++i) {
            const int tap = delay - i;
            if (tap >= 0 && tap < kTaps) sum += block[i] * kernel.taps[kTaps + tap];
        }
        outputs[(start + delay) & wrap] = sum;
    }
}

void PartitionedConvolver::addTransformedBlock(int taps, const Kernel& kernel) {
    Complex* const block = transformBlock.data();
    const Complex* const spectrum = &kernel.spectra[2 * taps];

    // The position is a multiple of half a block, so no half block wraps round the rings.
    const int half = taps / 2;
    for (int i = 0; i < taps; i += half) {
        std::copy_n(&inputBlock[(position - taps + i) & mask], half, block + i);
    }
    std::fill_n(block + taps, taps, Complex{});
    scrambledFftForward(4 * taps, asDoubles(block), tables.fftTable.data());
    multiplyPoints(asDoubles(block), asDoubles(spectrum), 2 * taps);
    scrambledFftBackward(4 * taps, asDoubles(block), tables.fftTable.data());
    for (int i = 0; i < 2 * taps; i += half) {
        Frame* const outputs = &outputBlock[(position + i) & mask];
        std::transform(outputs, outputs + half, block + i, outputs, std::plus<>());
    }
}

void PartitionedConvolver::dropSecondChannel() {
    for (int i = 0; i < size; ++i) inputBlock[i][1] = outputBlock[i][1] = 0.0;
    hasSecondChannel = false;
}

void PartitionedConvolver::giveSecondChannel(PartitionedConvolver& other) {
    carryOutRequests();
    other.carryOutRequests();
    for (int i = 0; i < size; ++i) {
        other.inputBlock[i] = Frame{inputBlock[i][1], 0.0};
        other.outputBlock[i] = Frame{outputBlock[i][1], 0.0};
    }
    other.position = position;
    dropSecondChannel();
}

void PartitionedConvolver::takeSecondChannel(PartitionedConvolver& other) {
    carryOutRequests();
    other.carryOutRequests();
    if (other.position != position) return;
    for (int i = 0; i < size; ++i) {
        inputBlock[i][1] = other.inputBlock[i][0];
        outputBlock[i][1] = other.outputBlock[i][0];
    }
    hasSecondChannel = true;
}

void PartitionedConvolver::mixHistory(double scale) {
    for (Frame& frame : inputBlock) frame = sumAndDifference(frame) * scale;
    for (Frame& frame : outputBlock) frame = sumAndDifference(frame) * scale;
    hasSecondChannel = true;
}

}  // namespace fenwix
