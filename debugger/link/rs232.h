// A thin, synchronous serial port. Any failure after opening closes the port: from then on
// reads return nothing and writes are dropped, and the protocol above sees missing replies.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace tarnik {

// Which device is COM port n: /dev/ttyS<n-1> unless a path was given for it, or a USB serial
// adapter was mapped to it.
class PortMap {
public:
    PortMap() = default;
    // folder: where the devices are.
    explicit PortMap(std::string folder) : folder_(std::move(folder)) {}
    std::string path(int port) const;
    void set(int port, std::string path) { paths_[port] = std::move(path); }
    // "N=PATH", as the command line gives it; false when malformed.
    bool parse(const std::string& assignment);
    // Unless a port was named, the USB serial adapters present now (ttyUSB*, then ttyACM*, in
    // the order of their numbers) become the COM ports from COM5 on; answers their mask.
    int mapAdapters();

private:
    std::string folder_ = "/dev";
    std::map<int, std::string> paths_;
    std::map<int, std::string> adapters_;
};

// Why a port could not be opened, for the student: the errno of the failed open.
std::string openProblem(int error);

// How long a read may take: all of it (milliseconds from its start) and between two bytes.
struct ReadTimeouts {
    int total = 0;
    int interval = 0;
};

// A line that is no device of this process: the board's side is in this process (the simulated
// board in its own time, the fuzzers' script), or the line is a port the host hands over (the
// browser's serial port, in the PC's time). Its clock is its own.
class InProcessLine {
public:
    virtual ~InProcessLine() = default;
    // Returns when the bytes are on the line.
    virtual void sent(const std::uint8_t* bytes, int count) = 0;
    // Up to count bytes from the board, within the time-outs in the line's time; 0 is silence.
    virtual int receive(std::uint8_t* buffer, int count, ReadTimeouts timeouts) = 0;
    // Whether the line is gone (a port the browser lost when its adapter was pulled out): the
    // port then fails as a device's does.
    virtual bool lost() const { return false; }
};

class RS232 {
public:
    // line: every port is that line instead of a device.
    explicit RS232(PortMap ports = {}, InProcessLine* line = nullptr)
        : ports_(std::move(ports)), line_(line) {}
    RS232(const RS232&) = delete;
    RS232& operator=(const RS232&) = delete;
    ~RS232() { close(); }

    // frameFormat: bits 0-1 data bits - 5, bit 2 two stop bits, bit 3 parity, bit 4 even.
    // controlLines: bit 0 DTR on, bit 1 RTS on. The queue sizes are the driver's business.
    bool open(int number, int baud, std::uint8_t frameFormat, int controlLines, int inQueue,
              int outQueue);
    void close();
    // A read returns when all bytes came, 61 ms + extraInterval after a byte without the next,
    // or 61 ms + extraTotal + count x byteTime after it started.
    void setTimeouts(int extraTotal, int extraInterval);
    // The read time-outs count in the microseconds of this clock instead of the PC's: the
    // simulated board's own time, which stands still while a loaded machine keeps the board's
    // thread waiting, so that a board that is merely late is never taken for one that does not
    // answer. A clock that stands still for 10 s of the PC's time ends the read all the same.
    void keepTimeBy(std::function<std::int64_t()> boardMicroseconds) {
        boardClock_ = std::move(boardMicroseconds);
    }
    void write(int count, const std::uint8_t* bytes);
    int read(int count, std::uint8_t* buffer);
    int portNumber() const { return port_; }
    const PortMap& ports() const { return ports_; }
    int mapAdapters() { return ports_.mapAdapters(); }
    // The errno of the last open that failed.
    int openError() const { return openError_; }
    std::uint16_t byteTime() const { return byteTime_; }

private:
    std::int64_t lineMicroseconds() const;

    PortMap ports_;
    InProcessLine* line_;
    std::function<std::int64_t()> boardClock_;
    int fd_ = -1;
    std::uint16_t byteTime_ = 1;
    int baud_ = 57600;
    std::uint8_t port_ = 0;
    int openError_ = 0;
    int readInterval_ = 61;
    int readTotal_ = 61;
    int writeTotal_ = 61;
};

} // namespace tarnik
