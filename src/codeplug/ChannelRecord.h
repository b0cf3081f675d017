// The 32-byte channel record, shared by the 1,600 memory channels, the eleven
// VFO records and the ten scan edges. Its layout is that of layout::channel
// (image/layout/Layout.h); every accessor here is built on it.
#pragma once

#include "image/BandTable.h"
#include "image/RadioImage.h"
#include "image/layout/Layout.h"
#include "image/layout/Record.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vmr {

constexpr std::size_t kRecordSize = layout::channel::kRecordSize;
constexpr int kChannelsPerBank = 800;
constexpr int kChannelCount = 1600;
constexpr std::size_t kNameLength = layout::channel::kNameLength;
constexpr int kMaxFreqCount = 99999999; // 999.99999 MHz, eight BCD digits

// A read-only view of one record. Its fields are those of layout::channel:
// rec.Get(ch::kPower) with namespace ch = layout::channel. The helpers below
// read the frequencies, tones and name as the forms show them.
class ChannelRecordView : public layout::ConstRecord {
public:
    ChannelRecordView(const RadioImage& image, std::size_t offset) : ConstRecord(image, offset) {}

    // Empty: byte 3 of the receive frequency is 0xFF or 0x00.
    bool IsEmpty() const { return !HoldsFreq(layout::channel::kRxFreq); }
    bool HasTx() const { return HoldsFreq(layout::channel::kTxFreq); }
    int RxFreq() const;     // decoded; check IsEmpty first
    int TxFreq() const;     // decoded; check HasTx first
    int OffsetFreq() const; // 0 when the field holds no frequency (byte 3 = 0xFF)
    int Ctcss() const;      // tenths of Hz
    int Dcs() const;        // code digits as a decimal number
    std::string Name() const;

private:
    bool HoldsFreq(const layout::FieldDef& field) const {
        const std::uint8_t top = Raw(field)[3];
        return top != 0xFF && top != 0x00;
    }
};

// A read-write view of one record. A setter changes only its own bits.
class ChannelRecord : public layout::BasicRecord<ChannelRecordView> {
public:
    ChannelRecord(RadioImage& image, std::size_t offset) : BasicRecord(image, offset) {}

    // Frequencies above kMaxFreqCount are written as no frequency (FF FF FF FF).
    void SetRxFreq(int count);
    void SetTxFreq(int count);
    void SetNoRx();
    void SetNoTx();
    void SetOffsetFreq(int count);
    void SetCtcss(int tenths);
    void SetDcs(int code);
    void SetName(std::string_view name); // first 6 characters, padded with 0xFF

private:
    void SetFreqOrNone(const layout::FieldDef& field, int count);
};

// Image offset of channel n (1..1600).
constexpr std::size_t RecordOffset(int n) {
    return addr::kBankA + kRecordSize * static_cast<std::size_t>(n - 1);
}
bool IsChannelEmpty(const RadioImage& image, int n);

// Sets the 32 bytes at offset to the default record for receive frequency rx
// (0 = no frequency). The band of rx decides the AM bit and the default offset.
void FillDefaultRecord(RadioImage& image, std::size_t offset, int rx, const BandLimitCache& cache);
// The record of an empty table row, as the table stores one: the defaults, no
// frequencies, a 7.60000 MHz offset.
void FillEmptyRecord(RadioImage& image, std::size_t offset, const BandLimitCache& cache);

// Direction 0 when rx == tx; keeps 1 or 2 only when tx follows from the offset; 3 otherwise.
void DeriveOffsetDirection(ChannelRecord& rec);

// Drops an SQL mode that the decode type and option signalling cannot serve.
void ConstrainSqlMode(ChannelRecord& rec);

// The SQL mode texts offered for a decode type and option signalling, in table order.
std::vector<std::string_view> AllowedSqlModes(int decodeType, int optionSignaling);

// Transmit frequency from the offset for direction 0..3; when it would leave the
// receive frequency's band, the direction becomes 0 and tx = rx.
struct TxFromOffset {
    int tx;
    int direction;
};
TxFromOffset ComputeTxFromOffset(const BandLimitCache& cache, int rx, int offset, int direction);

// What a record can hold of a name: its printable characters, at most 6. A
// name read from the radio may hold printable characters the keys cannot type;
// they are kept.
std::string StorableName(std::string_view text);

// Bank bit maps: 100 bytes each, bit (n-1)%8 of byte (n-1)/8 for channel n of the bank.
struct BankMaps {
    std::size_t presence, scan, priority;
};
inline constexpr BankMaps kBankAMaps{layout::bankMaps::kPresenceA.base,
                                     layout::bankMaps::kScanA.base,
                                     layout::bankMaps::kPriorityA.base};
inline constexpr BankMaps kBankBMaps{layout::bankMaps::kPresenceB.base,
                                     layout::bankMaps::kScanB.base,
                                     layout::bankMaps::kPriorityB.base};
constexpr std::size_t kBankMapBytes = layout::bankMaps::kBytes;
bool MapBit(const RadioImage& image, std::size_t map, int channelInBank);
void SetMapBit(RadioImage& image, std::size_t map, int channelInBank);

} // namespace vmr
