/*
 * Checks the pictures that the host's snapshot command draws of the editor, and two ways in which
 * its play command refuses to start. Pictures are compared with each other by counting changed
 * pixels in a range of columns, not with stored images, so small changes in drawing do no harm.
 * The column numbers rely on the standard size of 901 by 450.
 */
#include <png.h>

#include <fstream>

#include "app/HostRun.h"

namespace fenwix::test {
namespace {

class Snapshot : public HostRun {
protected:
    struct Image {
        std::pair<int, int> size;
        std::vector<std::uint32_t> pixels;
    };

    // The options follow the command and the file name, which go in front here. The picture is
    // then read in libpng's two steps: the first finds the size, and the format must be set before
    // the second converts the pixels.
    Image take(Arguments options) {
        options.insert(options.begin(), {"snapshot", "editor.png"});
        succeed(options);
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        EXPECT_TRUE(png_image_begin_read_from_file(&png, pathOf("editor.png").c_str()));
        png.format = PNG_FORMAT_RGBA;
        // RGBA takes four bytes, so one 32-bit number holds a whole pixel.
        Image image{{png.width, png.height}, std::vector<std::uint32_t>(png.width * png.height)};
        EXPECT_TRUE(png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr));
        return image;
    }

    /// The pixels that differ between two pictures of the standard size, within some columns.
    static int changes(const Image& one, const Image& other, int left, int right) {
        // `right` itself is left out: 465 to 481 covers 16 columns, or 7200 pixels. A picture that
        // is too small makes at() throw.
        int count = 0;
        for (int y = 0; y < 450; ++y) {
            for (int x = left; x < right; ++x) {
                count += one.pixels.at(y * 901 + x) != other.pixels.at(y * 901 + x);
            }
        }
        return count;
    }
};

TEST_F(Snapshot, ShowsTheSettingsAndTheSoundThatWasPlayed) {
    std::ofstream(pathOf("analyser.fnx")) << R"({"settings": {"analyserState": true}})";
    writeSound("silence.wav", sine(0, {0, 0}, 24000));
    writeSound("tone.wav", sine(1000, {0.5, 0.5}, 24000));
    const Image silent = take({"--bank", "analyser.fnx", "--input", "silence.wav"});
    EXPECT_EQ(silent.size, std::pair(901, 450));

    // 1 kHz is at column 473 of the graph, and the meter is in the console to its right.
    const Image sounding = take({"--bank", "analyser.fnx", "--input", "tone.wav"});
    EXPECT_GT(changes(silent, sounding, 465, 481), 300);
    EXPECT_GT(changes(silent, sounding, 836, 888), 300);

    // The sound is the silent one again, so the difference can only come from the band.
    const Image boosted = take({"--bank", "analyser.fnx", "--input", "silence.wav", "--set",
                                "Band1 State=2", "--set", "Band1 Gain=9"});
    EXPECT_GT(changes(silent, boosted, 180, 250), 1000);
}

TEST_F(Snapshot, IsJustTheEditorAtTheSizeInTheBank) {
    std::ofstream(pathOf("tiny.fnx")) << R"({"settings": {"currentPage": 0}})";
    EXPECT_EQ(take({"--bank", "tiny.fnx", "--save-bank", "saved.fnx"}).size, std::pair(522, 293));
    EXPECT_THAT(files()["saved.fnx"], testing::StartsWith("ZIP "));
}

TEST_F(Snapshot, FailsCleanly) {
    writeSound("in.wav", noise(1, 100));
    refuse({"snapshot", "editor.png", "--input", "missing.wav"}, "missing.wav");
    refuse({"snapshot", "in.wav", "--input", "in.wav"}, ".png", kMistaken);
    // Set only now, because the refusals above are not about a full disk.
    fileSizeLimit = 1000;
    refuse({"snapshot", "editor.png", "--input", "in.wav"}, "cannot write editor.png");
}

using Play = HostRun;

TEST_F(Play, SaysWhyItCannotStart) {
    writeSound("empty.wav", noise(1, 0));
    refuse({"play", "empty.wav"}, "no audio");
    // No file is named, so the run gets as far as needing a display, which the host is run
    // without.
    refuse({"play", "--save-bank", "saved.fnx"}, "no desktop");
}

}  // namespace
}  // namespace fenwix::test
