/*
 * Checks the nine monitor images against the board's monitor layout. Each image's record list,
 * parsed here apart from the loader, must cover exactly the layout's address ranges. Other cases
 * load an image through loadImageRecords or selectMonitorImage and read fixed offsets: the
 * 24-character identification text at 62H, the vectors, the routine table at 100H-12AH, and the
 * unfilled area from 4000H. Selection is checked for accepted and rejected model and version
 * pairs, and a rejected pair must leave the earlier image in place.
 */
#include "board/monitor/monitor_layout.h"
#include "monitor_image.h"

#include <gtest/gtest.h>
#include <string>

namespace tarnik {
namespace {

struct Record {
    int address;
    int length;
    const std::uint8_t* bytes;
};

std::vector<Record> records(const std::uint8_t* list) {
    std::vector<Record> out;
    // The count and each header field are big-endian. Example: 00 01 | 01 00 | 00 02 | AA BB is
    // one record of 2 bytes at 0100H.
    int n = list[0] * 256 + list[1];
    const std::uint8_t* p = list + 2;
    for (int i = 0; i < n; ++i) {
        Record r{p[0] * 256 + p[1], p[2] * 256 + p[3], p + 4};
        out.push_back(r);
        // Steps over the 4-byte header and the record's own bytes to reach the next record.
        p += 4 + r.length;
    }
    return out;
}

std::string identification(const MonitorImage& image) {
    // Image offsets 62H-79H, which are code addresses 8062H-8079H.
    return std::string(reinterpret_cast<const char*>(&image.bytes[0x62]), 24);
}

TEST(MonitorImages, RecordsAreExactlyTheRangesOfEachImage) {
    const auto& layouts = imageLayouts();
    // The number of records in each image, in the order of monitorRecordLists.
    const int recordCounts[9] = {9, 9, 9, 9, 7, 10, 10, 10, 7};
    for (std::size_t i = 0; i < 9; ++i) {
        auto list = records(monitorRecordLists[i]);
        ASSERT_EQ(list.size(), static_cast<std::size_t>(recordCounts[i])) << "image " << i + 1;
        for (std::size_t r = 0; r < list.size(); ++r) {
            EXPECT_EQ(list[r].address, layouts[i].ranges[r].first) << "image " << i + 1;
            EXPECT_EQ(list[r].address + list[r].length - 1, layouts[i].ranges[r].last)
                << "image " << i + 1;
        }
    }
    // Spot checks against the documented table.
    EXPECT_EQ(layouts[1].ranges[5].last, 0x0A44);
    EXPECT_EQ(layouts[5].ranges[9].last, 0x3F68);
    EXPECT_EQ(layouts[8].ranges[5].last, 0x0439);
}

TEST(MonitorImages, IdentificationTextsSumForTheVReply) {
    const char* expected[9] = {
        "Makerlabs TRNK-1 v1 s2.2", "Makerlabs TRNK-1 v1 s2.3", "Makerlabs TRNK-1 v1 s2.4",
        "Makerlabs TRNK-1 v3 s3.0", "Makerlabs TRNK-P v1 s2.2", "Makerlabs TRNK-L v1 s2.2",
        "Makerlabs TRNK-L v1 s2.3", "Makerlabs TRNK-L v1 s2.4", "Makerlabs TRNK-M v1 s2.2",
    };
    for (int i = 0; i < 9; ++i) {
        MonitorImage image;
        loadImageRecords(image, monitorRecordLists[i]);
        std::string text = identification(image);
        EXPECT_EQ(text, expected[i]);
        // The V reply's check byte covers bytes 1 to 23, so the whole reply sums to byte 0.
        EXPECT_EQ(text[0], 'M');
        // Byte 79H is 62H + 23, the text's last character.
        EXPECT_EQ(image.bytes[0x79], static_cast<std::uint8_t>(text[23]));
    }
}

TEST(MonitorImages, VectorsAndTheRoutineTable) {
    MonitorImage image;
    loadImageRecords(image, monitorRecordLists[8]);
    EXPECT_EQ(image.bytes[0x0000], 0x02); // LJMP at reset
    EXPECT_EQ(image.bytes[0x0003], 0x02); // LJMP at INT0
    for (int entry = 0x0100; entry <= 0x012A; entry += 2) {
        // AJMP opcodes have 01H in their low five bits, so each two-byte entry from 100H to 12AH
        // must start with one.
        EXPECT_EQ(image.bytes[entry] & 0x1F, 0x01) << entry; // an AJMP a routine
    }
    EXPECT_EQ(image.bytes[0x4000], 0xFF);
}

TEST(SelectMonitorImage, ByModelAndVersion) {
    struct Case {
        int model;
        int version;
        bool selected;
        const char* text;
    };
    const Case cases[] = {
        {1, 22, true, "Makerlabs TRNK-1 v1 s2.2"}, {1, 30, true, "Makerlabs TRNK-1 v3 s3.0"},
        {2, 23, true, "Makerlabs TRNK-P v1 s2.3"}, {2, 24, true, "Makerlabs TRNK-P v1 s2.4"},
        {3, 24, true, "Makerlabs TRNK-L v1 s2.4"}, {4, 24, true, "Makerlabs TRNK-M v1 s2.4"},
    };
    for (const auto& c : cases) {
        MonitorImage image;
        EXPECT_EQ(selectMonitorImage(image, static_cast<std::uint16_t>(c.model),
                                     static_cast<std::uint16_t>(c.version)),
                  c.selected);
        EXPECT_EQ(identification(image), c.text);
        EXPECT_EQ(image.bytes[0x4000], 0xFF); // no image covers 4000H on: code C000H
    }
    MonitorImage image;
    ASSERT_TRUE(selectMonitorImage(image, 2, 24));
    // Model 2, version 24 selects the text ending in "s2.4", and its last character '4' is 34H.
    EXPECT_EQ(image.bytes[0x79], 0x34);
    // Pairs the selector refuses: unlisted versions for models 2 and 3, models 0 and 5, and
    // version 21 of model 1.
    for (auto [model, version] : {std::pair{2, 30}, {3, 25}, {0, 22}, {5, 22}, {1, 21}}) {
        EXPECT_FALSE(selectMonitorImage(image, static_cast<std::uint16_t>(model),
                                        static_cast<std::uint16_t>(version)));
        EXPECT_EQ(image.bytes[0x79], 0x34); // the previous image stays
    }
    // A null list refills the image with FFh, replacing the image selected above.
    loadImageRecords(image, nullptr);
    EXPECT_EQ(image.bytes[0x79], 0xFF);
}

} // namespace
} // namespace tarnik
