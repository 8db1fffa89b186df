// The job viewer: decodes a job byte stream of the graphics DLL (PJL text blocks, page blocks,
// drawing records) into a readable listing and renders each page to a PNG picture.
#pragma once
#include <stdint.h>
#include <string>
#include <vector>

struct ViewBlock {
    uint8_t type;
    size_t offset;                 // of the block header in the job
    std::vector<uint8_t> payload;
};

struct ViewPage {
    std::vector<uint8_t> records;  // the page's 0xF5 payloads joined
    std::string header, trailer;   // PJL texts of its 0xF4 and 0xF1 blocks
};

struct ViewJob {
    std::vector<ViewBlock> blocks;
    std::vector<std::string> jobTexts;   // 0xF3 blocks
    std::vector<ViewPage> pages;
    std::string problems;                // what could not be read (truncated blocks, ...)
};

// Splits the job into blocks and pages; false when the stream ends inside a block (what was
// read before stays in the job).
bool ViewReadJob(const std::vector<uint8_t> &bytes, ViewJob *job);
// The whole listing: blocks, texts and every record with its fields. Unknown block types and
// records are listed as such with their bytes, never left out.
std::string ViewListJob(const ViewJob &job);
std::string ViewListRecords(const std::vector<uint8_t> &records);

// A rendered page: RGB pixels, top row first, at the page's resolution divided by scale.
struct ViewPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};
// Renders the records of a page (page begin gives the size); scale 0 picks one that keeps the
// picture at most 1200 pixels wide. Records that cannot be drawn are counted in skipped.
bool ViewRenderPage(const std::vector<uint8_t> &records, int scale, ViewPicture *picture, int *skipped);

// A picture of 32-bit pixels in blue, green, red, unused order, top row first (a top-down DIB).
ViewPicture ViewPictureFromBgrx(const uint8_t *bits, int width, int height);
// A PNG file of the picture (8-bit RGB, stored deflate blocks).
std::vector<uint8_t> ViewEncodePng(const ViewPicture &picture);
