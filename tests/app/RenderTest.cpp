/*
 * Drives the host's render command, and briefly its signal command, from outside: a test writes
 * sound files, runs the program and judges it by its exit code, its messages and the files it
 * leaves. A stereo in.wav is in place before each test body, and a successful render is usually
 * read back from out.wav. Runs that should fail go through refuse, which also compares the folder
 * before and after, so what a test puts there first decides how much that proves. Named pipes and
 * a file size limit bring about short input, interruption and a full disk.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <thread>

#include "app/HostRun.h"
#include "win32/Paths.h"

namespace fenwix::test {
namespace {

namespace fs = std::filesystem;
using testing::FloatNear;
using testing::Pointwise;

class Render : public HostRun {
protected:
    // The members are initialised before this body runs, so `input` is already filled although it
    // is declared further down.
    Render() { writeSound("in.wav", input); }

    static Arguments withOptions(const Arguments& options) {
        Arguments arguments{"render", "in.wav", "out.wav"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return arguments;
    }

    // The audio is read into memory, so a later bounce may overwrite out.wav without touching an
    // earlier result.
    Audio bounce(const Arguments& options) {
        succeed(withOptions(options));
        return readSound("out.wav").audio;
    }

    const Audio input = noise(2, 20000);
};

// Puts zeros in front and drops as many samples from the end, so the length stays the same: {1, 2,
// 3} delayed by 1 is {0, 1, 2}. `frames` may not exceed the length.
std::vector<float> delayed(std::vector<float> samples, int frames) {
    samples.insert(samples.begin(), frames, 0.0f);
    samples.resize(samples.size() - frames);
    return samples;
}

TEST_F(Render, KeepsRateChannelsAndLength) {
    for (const int frames : {0, 100, 9000}) {
        writeSound("in.wav", noise(1, frames), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050);
        bounce({"--set", "Mode=1"});
        const SF_INFO info = readSound("out.wav").info;
        EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
        EXPECT_EQ(info.samplerate, 22050);
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.frames, frames);
    }
}

TEST_F(Render, IntegerFormatsClipRatherThanWrap) {
    writeSound("in.wav", {{0.5f, -0.5f, 0.125f}});
    // 12.0412 dB is a factor of 4, so the samples become 2, -2 and 0.5, and the first two must
    // stop at full scale. The capital letters check that the case of the ending does not matter.
    succeed({"render", "in.wav", "out.FLAC", "--set", "Gain=+12.0412"});
    EXPECT_THAT(readSound("out.FLAC").audio[0], Pointwise(FloatNear(1e-5f), {1.0f, -1.0f, 0.5f}));
}

TEST_F(Render, SettingsAreInForceFromTheFirstSample) {
    // A filter that has settled answers an impulse at the start as it does one much later.
    constexpr int kLater = 10000;
    Audio impulses(2, std::vector<float>(2 * kLater));
    // One impulse opens each half of the left channel, so the halves match only if the filter
    // starts out with its final settings. A control that glided to its value would change the
    // first answer alone.
    impulses[0][0] = impulses[0][kLater] = 0.25f;
    writeSound("in.wav", impulses);

    for (const char* type : {"RTST", "ASST"}) {
        const auto left = bounce({"--type", type, "--set", "Band1 State=2", "--set",
                                  "Band1 Frequency=1000", "--set", "Band1 Gain=6"})[0];
        const std::vector<float> first(left.begin(), left.begin() + kLater);
        const std::vector<float> second(left.begin() + kLater, left.end());
        EXPECT_THAT(first, Pointwise(FloatNear(1e-7f), second)) << type;

        // The sum behind amplitudeAt covers 4800 samples and is scaled for a sine.
        const double gain = amplitudeAt({first.begin(), first.begin() + 4800}, 1000) * 2400 / 0.25;
        // The multiplication by 2400 takes back the scaling for a sine and the division by 0.25
        // takes out the height of the impulse, which leaves the gain of the filter at 1 kHz.
        EXPECT_NEAR(20 * std::log10(gain), 6, 0.02) << type;
    }
}

TEST_F(Render, MakesUpForTheLatencyThatIsReported) {
    // Compares the right channel with the input moved back by `frames`, so 0 means that the output
    // lines up exactly.
    const auto expectDelay = [&](const Arguments& options, int frames) {
        EXPECT_THAT(bounce(options)[1], Pointwise(FloatNear(1e-6f), delayed(input[1], frames)))
            << testing::PrintToString(options);
    };
    expectDelay({}, 0);
    // With this mode the default type comes out a single frame late, whatever the block size,
    // while ASST below keeps the whole 4096.
    expectDelay({"--set", "Mode=1"}, 4096 - 4095);
    expectDelay({"--set", "Mode=1", "--block", "7"}, 4096 - 4095);
    expectDelay({"--set", "Mode=1", "--type", "ASST"}, 4096);
    expectDelay({"--set", "Mode=1", "--set", "Gain=9", "--set", "Bypass=1"}, 0);
}

TEST_F(Render, SettingsGoOnTopOfTheBankAndIntoTheSavedOne) {
    // The bank is named after the settings, yet the settings must win. The Band3 values expected
    // below are set by no option, so they can only come from the bank.
    bounce({"--set", "A/B=6", "--set", "Output=2", "--set", "Band9 Slope=24", "--set",
            "Band9 Type=6", "--set", "Band9 Channels=1", "--set", "Band9 Q=0.1", "--set",
            "Band9 Frequency=22000", "--bank", FENWIX_EXAMPLE_BANK, "--save-bank", "saved.fnx"});
    HostedPlugIn plugIn;
    plugIn.loadBank(files()["saved.fnx"]);
    const std::pair<const char*, double> expected[] = {
        {"A/B", 6},       {"Output", 2},         {"Band9 Slope", 24}, {"Band9 Type", 6},
        {"Band9 Q", 0.1}, {"Band9 Channels", 1}, {"Band3 State", 2},  {"Band3 Gain", -4.5}};
    for (const auto& [name, real] : expected) EXPECT_NEAR(plugIn.get(name), real, 1e-4) << name;
}

TEST_F(Render, LeavesADefaultBankInForce) {
    fs::create_directories(win32::installFolder());
    // A width of 0 makes both channels alike, which the noise in in.wav is not, so equal outputs
    // show that this bank was loaded and that setting the gain did not displace it.
    std::ofstream(win32::installFolder() / "Default Bank.fnx")
        << R"({"presets": [{"parameters": {"kWidth": 0}}]})";
    const Audio output = bounce({"--set", "Gain=-1"});
    EXPECT_EQ(output[0], output[1]);
}

TEST_F(Render, CanReplaceItsInputThroughALinkAndKeepsPermissions) {
    // Rendered to another file first, since the second run overwrites the input that this result
    // depends on.
    const Audio expected = bounce({"--set", "Gain=-6"});
    fs::permissions(pathOf("in.wav"), fs::perms(0640));
    // The target is relative, so it is looked up in the folder that holds the link.
    fs::create_symlink("in.wav", pathOf("link.wav"));
    succeed({"render", "in.wav", "link.wav", "--set", "Gain=-6"});
    EXPECT_TRUE(readSound("in.wav").audio == expected);
    EXPECT_TRUE(fs::is_symlink(pathOf("link.wav")));
    EXPECT_EQ(fs::status(pathOf("in.wav")).permissions(), fs::perms(0640));
}

TEST_F(Render, RefusesBadOptions) {
    // An output from an earlier run, which each refusal has to leave as it is.
    std::ofstream(pathOf("out.wav")) << "yesterday's mix";
    // A mistake in what was asked for exits with 2, whether the options or the plug-in find it;
    // a file that lets the work down, with 1.
    const std::tuple<Arguments, const char*, int> cases[] = {
        {{"--set", "Volume=3"}, "no such control", kMistaken},
        {{"--set", "Gain"}, "NAME=VALUE", kMistaken},
        {{"--set", "Gain=6dB"}, "not a number", kMistaken},
        {{"--set", "Gain=nan"}, "from -36 to 36", kMistaken},
        {{"--set", "Gain=36.01"}, "from -36 to 36", kMistaken},
        {{"--set", "Band1 Slope=20"}, "from 6 to 48 in steps of 6", kMistaken},
        {{"--set", "Mode=0.5"}, "in steps of 1", kMistaken},
        {{"--set", "Gain=1", "Gain=2"}, "not expected: Gain=2", kMistaken},
        {{"--type", "ASMN"}, "ASMN is mono, but the input is stereo", kMistaken},
        {{"--type", "AUX1"}, "--type", kMistaken},
        {{"--block", "0"}, "--block", kMistaken},
        {{"--bank", "missing.fnx"}, "missing.fnx: No such file", kFailed},
        {{"--bank", ""}, "empty", kMistaken},
        {{"--bank", "in.wav"}, "not a Fenwix bank", kFailed},
        {{"--save-bank", "missing/saved.fnx"}, "saved.fnx: No such file", kFailed},
        {{"--save-bank", "./in.wav"}, "a file of its own", kMistaken},
        {{"--save-bank", "."}, "not an ordinary file", kFailed},
    };
    // The paths are compared as files and not as text: "./in.wav" is refused although the input is
    // spelled "in.wav".
    for (const auto& [options, reason, exitCode] : cases) {
        refuse(withOptions(options), reason, exitCode);
    }
    refuse({"render", "in.wav", "out.txt"}, ".flac", kMistaken);
    refuse({"mix", "in.wav", "out.wav"}, "no command \"mix\"; the commands are render", kMistaken);
    refuse({}, "a command is needed: render, play, snapshot or signal", kMistaken);
}

TEST_F(Render, EachSetTakesOneValueAndTheHelpSaysSo) {
    FILE* help = popen(FENWIX_HOST_PATH " render --help", "r");
    ASSERT_NE(help, nullptr);
    std::string text;
    // A line longer than 255 characters arrives in pieces, which the appending joins again.
    for (char line[256]; std::fgets(line, sizeof line, help);) text += line;
    EXPECT_EQ(pclose(help), 0);
    EXPECT_THAT(text, testing::ContainsRegex("--set NAME=VALUE +Then move a control"));

    // If only the first --set counted, the gain would be lost and the two results would be equal.
    const Audio louder = bounce({"--set", "Band1 State=2", "--set", "Band1 Gain=6"});
    EXPECT_FALSE(louder == bounce({"--set", "Band1 State=2"}));
}

TEST_F(Render, RefusesBadInput) {
    std::ofstream(pathOf("text.wav")) << "not audio at all, but long enough to be looked at";
    writeSound("surround.wav", noise(6, 100));
    refuse({"render", "missing.wav", "out.wav"}, "missing.wav: No such file");
    refuse({"render", "text.wav", "out.wav"}, "text.wav: not an audio file");
    refuse({"render", "surround.wav", "out.wav"}, "6 channels");
}

TEST_F(Render, SampleThatIsNoNumberComesOutAsSilence) {
    // FLAC holds only numbers, so such a sample would cost the whole file.
    Audio broken = noise(1, 1000);
    broken[0][500] = std::nanf("");
    // Written as floating point, the default format, since an integer format could not carry the
    // broken sample to the host.
    writeSound("broken.wav", broken);
    succeed({"render", "broken.wav", "out.flac"});
    const Audio output = readSound("out.flac").audio;
    ASSERT_EQ(output[0].size(), 1000u);
    EXPECT_EQ(output[0][500], 0.0f);
}

TEST_F(Render, RefusesInputThatWasCutShort) {
    for (const int format : {SF_FORMAT_WAV, SF_FORMAT_AIFF, SF_FORMAT_AU, SF_FORMAT_W64,
                             SF_FORMAT_RF64, SF_FORMAT_FLAC, SF_FORMAT_OGG}) {
        SCOPED_TRACE(format);
        // Ogg holds Vorbis here, while the other containers in the list take 16-bit samples.
        const int encoding = format == SF_FORMAT_OGG ? SF_FORMAT_VORBIS : SF_FORMAT_PCM_16;
        writeSound("in.wav", noise(2, 100000), format | encoding);
        // Shows that the whole file is accepted, so the refusal below can only be due to the cut.
        succeed({"render", "in.wav", "out.wav"});
        fs::resize_file(pathOf("in.wav"), fs::file_size(pathOf("in.wav")) * 2 / 3);
        // Input and output are the same file, so a render that replaced it before noticing the cut
        // would be caught.
        refuse({"render", "in.wav", "in.wav"}, "cut short");
    }

    // From a pipe, only the header can tell that something is missing.
    writeSound("in.wav", noise(2, 100000));
    const std::string whole = files().at("in.wav");
    fs::remove(pathOf("in.wav"));
    // The loop left an output behind, which would spoil the check that the cut run writes none.
    fs::remove(pathOf("out.wav"));
    ASSERT_EQ(mkfifo(pathOf("pipe.wav").c_str(), 0600), 0);
    const auto pipeIn = [&](const std::string& bytes) {
        // Opening a pipe for writing waits until the host opens it for reading. The stream is gone
        // at the end of the statement, which closes the pipe and gives the host its end of input.
        return run({"render", "pipe.wav", "out.wav"},
                   [&](pid_t) { std::ofstream(pathOf("pipe.wav"), std::ios::binary) << bytes; });
    };
    const Outcome cut = pipeIn(whole.substr(0, whole.size() * 2 / 3));
    EXPECT_EQ(cut.exitCode, kFailed);
    EXPECT_THAT(cut.errors, testing::HasSubstr("pipe.wav: the file is cut short"));
    EXPECT_FALSE(fs::exists(pathOf("out.wav")));
    EXPECT_EQ(pipeIn(whole).exitCode, 0);
    EXPECT_EQ(readSound("out.wav").info.frames, 100000);
}

TEST_F(Render, FullDiskDamagesNothing) {
    std::ofstream(pathOf("saved.fnx")) << "yesterday's bank";
    succeed({"render", "in.wav", "out.flac"});

    // The last bytes of a FLAC file are written only as it is closed.
    fileSizeLimit = fs::file_size(pathOf("out.flac")) - 1;
    refuse({"render", "in.wav", "out.flac"}, "cannot write out.flac");
    refuse({"render", "in.wav", "in.wav", "--save-bank", "saved.fnx"}, "cannot write in.wav");

    // Ten stereo frames are 80 bytes of samples, so the audio fits within the 500 bytes and the
    // bank is what fails. Even so, refuse expects no out.wav to appear.
    writeSound("in.wav", noise(2, 10));
    fileSizeLimit = 500;
    refuse(withOptions({"--save-bank", "saved.fnx"}), "cannot write saved.fnx");
}

TEST_F(Render, InterruptionLeavesNothingBehind) {
    const auto before = files();
    ASSERT_EQ(mkfifo(pathOf("pipe.wav").c_str(), 0600), 0);
    const Outcome outcome = run({"render", "pipe.wav", "out.wav"}, [&](pid_t host) {
        // The host is kept waiting for the end of its input, with its output under way.
        std::ofstream pipe(pathOf("pipe.wav"), std::ios::binary);
        // The file has 160000 bytes of samples, so this is only a part of it, and the open pipe
        // promises more.
        pipe << before.at("in.wav").substr(0, 100000) << std::flush;
        while (files().size() == before.size()) std::this_thread::yield();
        // Sent only once a new file has shown up in the folder, and while the pipe is still open,
        // so the host cannot have finished.
        kill(host, SIGINT);
    });
    // By the convention of the shell, 128 plus the number of the signal, which is 2 for SIGINT.
    EXPECT_EQ(outcome.exitCode, 130) << outcome.errors;
    EXPECT_TRUE(files() == before);
}

TEST_F(Render, MemoryDoesNotGrowWithTheFile) {
    const auto peakFor = [&](int seconds) {
        // The header of this format names no length, so the file can simply be stretched.
        writeSound("in.sf", noise(1, 1), SF_FORMAT_IRCAM | SF_FORMAT_PCM_16);
        // 96000 bytes are 48000 mono samples of 16 bits, less the few that the header takes up.
        fs::resize_file(pathOf("in.sf"), seconds * 96000);
        const Outcome outcome = run({"render", "in.sf", "out.wav"});
        EXPECT_EQ(outcome.errors, "");
        return outcome.peakKilobytes;
    };
    const auto shortPeak = peakFor(1);
    const auto longPeak = peakFor(120);
    ASSERT_GT(fs::file_size(pathOf("out.wav")), 20'000'000u);
    // The long output is about 5.76 million samples of 4 bytes, some 22500 kilobytes, so a host
    // that held it in memory would go far past this margin.
    EXPECT_LT(longPeak - shortPeak, 8000);
}

TEST_F(Render, TestSignalIsModestAndCoversTheSpectrum) {
    succeed({"signal", "signal.wav"});
    const Audio signal = readSound("signal.wav").audio;
    ASSERT_EQ(signal.size(), 2u);
    EXPECT_NE(signal[0], signal[1]);
    EXPECT_THAT(std::ranges::max(signal[0]), FloatNear(0.2f, 0.05f));
    for (const double hertz : {50, 500, 5000, 15000}) {
        EXPECT_GT(amplitudeAt(signal[0], hertz), 1e-6) << hertz;
    }
}

}  // namespace
}  // namespace fenwix::test
