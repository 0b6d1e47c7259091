/*
 * Hands record unpacking, and image selection by model and version, to the board monitor code,
 * which writes into the image's bytes.
 */
#include "monitor_image.h"

namespace tarnik {

void loadImageRecords(MonitorImage& image, const std::uint8_t* list) {
    board::unpackRecords(list, image.bytes);
}

bool selectMonitorImage(MonitorImage& image, std::uint16_t model, std::uint16_t version) {
    return board::monitorEprom(model, version, image.bytes);
}

} // namespace tarnik
