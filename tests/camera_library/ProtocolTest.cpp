// Picture stream reassembly, UDP command bytes and the resolution reply.
#include "CommandSequence.h"
#include "FrameTaker.h"
#include "ResolutionReplyParser.h"
#include "UdpCommand.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Writes the low `bytes` bytes of v at offset, least significant first; for example, 1280 with two
// bytes gives 0x00 then 0x05.
void putLe(QByteArray &b, int offset, quint32 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b[offset + i] = char((v >> (8 * i)) & 0xFF);
}

// A frame as the camera sends it: 41-byte header, JPEG data with its middle
// byte inverted, then the end marker.
QByteArray wireFrame(const QByteArray &payload, int width, int height, quint32 lengthField)
{
    // Only the marker (bytes 0 to 8), the length (13 to 16), the width (33 to 34) and the height
    // (37 to 38) are set; every other header byte stays filler.
    QByteArray f(41, '\x5a');
    f.replace(0, 9, "BoundaryS");
    putLe(f, 13, lengthField, 4);
    putLe(f, 33, quint32(width), 2);
    putLe(f, 37, quint32(height), 2);
    QByteArray data = payload;
    // The byte at size/2 is flipped, for example index 2 for a five-byte payload and index 0 for
    // one byte; an empty payload has no byte to flip. The tests still expect the original payload
    // back from the taker.
    if (!data.isEmpty())
        data[data.size() / 2] = char(~uchar(data[data.size() / 2]));
    return f + data + "BoundaryE";
}

// The length field matches the real payload size, unlike the four-argument form.
QByteArray wireFrame(const QByteArray &payload, int width = 640, int height = 480)
{
    return wireFrame(payload, width, height, quint32(payload.size()));
}

// Bytes step by 7 from seed and wrap in char, so payloads of different seed or length differ.
QByteArray payloadOf(int length, char seed)
{
    QByteArray p(length, '\0');
    for (int i = 0; i < length; ++i)
        p[i] = char(seed + i * 7);
    return p;
}

// Drains every frame that is ready now, reusing one TakenFrame for each call to take.
std::vector<TakenFrame> takeAll(FrameTaker &taker)
{
    std::vector<TakenFrame> frames;
    TakenFrame f;
    while (taker.take(f))
        frames.push_back(f);
    return frames;
}

// Feeding one byte at a time splits the stream at every possible point, including inside markers
// and header fields.
TEST(FrameTaker, SplitAtEveryByteYieldsEachFrameOnceAfterItsFollowingByte)
{
    // L = 1 and L = 5 exercise the middle-byte restore at index 0 and 2.
    const std::vector<QByteArray> payloads{payloadOf(1, 'a'), payloadOf(5, 'b'), payloadOf(300, 'c')};
    QByteArray stream("junk before the first marker");
    std::vector<int> frameEnds;
    for (const QByteArray &p : payloads) {
        stream += wireFrame(p);
        // stream.size() - 9 is the index of the 'B' of "BoundaryE", which is the byte right after
        // the data.
        frameEnds.push_back(stream.size() - 9); // JPEG data ends before "BoundaryE"
    }
    FrameTaker taker;
    std::vector<TakenFrame> got;
    // At step i, the byte just appended is stream[i], so a frame taken here was completed by that
    // byte.
    for (int i = 0; i < stream.size(); ++i) {
        taker.append(stream.constData() + i, 1);
        for (const TakenFrame &f : takeAll(taker)) {
            // Delivered exactly when the byte after its data arrived.
            ASSERT_EQ(i, frameEnds[got.size()]) << "frame " << got.size();
            got.push_back(f);
        }
    }
    ASSERT_EQ(got.size(), payloads.size());
    for (size_t i = 0; i < payloads.size(); ++i) {
        EXPECT_EQ(got[i].jpeg, payloads[i]) << "frame " << i;
        EXPECT_EQ(got[i].width, 640);
        EXPECT_EQ(got[i].height, 480);
    }
}

TEST(FrameTaker, ManyFramesInOneReadComeOutInOrder)
{
    for (int count : {2, 10}) {
        QByteArray stream;
        for (int i = 0; i < count; ++i)
            stream += wireFrame(payloadOf(50 + i, char(i)), 100 + i, 200 + i);
        FrameTaker taker;
        taker.append(stream);
        const auto frames = takeAll(taker);
        ASSERT_EQ(int(frames.size()), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(frames[size_t(i)].jpeg, payloadOf(50 + i, char(i)));
            EXPECT_EQ(frames[size_t(i)].width, 100 + i);
            EXPECT_EQ(frames[size_t(i)].height, 200 + i);
        }
    }
}

TEST(FrameTaker, SkipsWhatIsNotAFrame)
{
    struct Case
    {
        const char *name;
        QByteArray before;
    };
    // A zero-length header, then filler, then its end marker; the taker must pass over all of it
    // and still find the real frame that follows.
    QByteArray zeroLength = wireFrame(QByteArray());
    zeroLength.chop(9);
    zeroLength += "filler after a zero-length header BoundaryE";
    // A length of 0xFFFFFFF0 with only 20 data bytes and no end marker; the real frame must still
    // be found after it.
    const QByteArray absurd = wireFrame(payloadOf(20, 'z'), 640, 480, 0xFFFFFFF0u).left(41 + 20);
    // The garbage case holds near misses of the marker and an embedded NUL, so its length of 31 is
    // given explicitly.
    const std::vector<Case> cases{
        {"garbage", QByteArray("Boundary\0\xff BoundarS random bytes", 31)},
        {"zero length", zeroLength},
        {"huge length", absurd},
        {"huge length just over the limit", wireFrame(QByteArray(), 1, 1, FrameTaker::kMaxPayload + 1)},
    };
    for (const Case &c : cases) {
        FrameTaker taker;
        taker.append(c.before + wireFrame(payloadOf(64, 'q')) + "x");
        const auto frames = takeAll(taker);
        ASSERT_EQ(frames.size(), 1u) << c.name;
        EXPECT_EQ(frames[0].jpeg, payloadOf(64, 'q')) << c.name;
    }
}

TEST(FrameTaker, WaitsForIncompleteFramesButNeverGrowsOnJunk)
{
    FrameTaker taker;
    const QByteArray frame = wireFrame(payloadOf(1000, 'w'));
    // 41 + 1000 ends just after the data: the frame stays pending until the next byte, 'B',
    // arrives.
    taker.append(frame.left(41 + 1000)); // data complete, following byte missing
    TakenFrame f;
    EXPECT_FALSE(taker.take(f));
    taker.append("B");
    EXPECT_TRUE(taker.take(f));

    // A zero-length header waits for its end marker.
    FrameTaker zero;
    QByteArray header = wireFrame(QByteArray());
    header.chop(9);
    zero.append(header + "partial");
    EXPECT_FALSE(zero.take(f));
    // The end marker closes the zero-length frame without yielding anything, so the first frame
    // taken is the following three-byte one.
    zero.append("BoundaryE" + wireFrame(payloadOf(3, 'k')));
    EXPECT_TRUE(zero.take(f));
    EXPECT_EQ(f.jpeg, payloadOf(3, 'k'));

    // Megabytes without any marker are not kept.
    FrameTaker junk;
    const QByteArray noise(64 * 1024, 'n');
    // 64 reads of 64 KiB, 4 MiB in all, with no marker anywhere.
    for (int i = 0; i < 64; ++i) {
        junk.append(noise);
        EXPECT_FALSE(junk.take(f));
    }
    EXPECT_LT(junk.buffered(), 64);

    // A huge length never makes the taker wait for its payload.
    FrameTaker huge;
    // A length of 0x7FFFFFFF followed by 1 MiB of filler; the header is counted as rejected once,
    // and the filler is not held.
    huge.append(wireFrame(QByteArray(), 1, 1, 0x7FFFFFFFu) + QByteArray(1 << 20, 'h'));
    EXPECT_FALSE(huge.take(f));
    EXPECT_LT(huge.buffered(), 64);
    EXPECT_EQ(huge.rejectedHeaders(), 1u);
}

// Each int is cut to its low byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

TEST(UdpCommand, LayoutsAreByteExact)
{
    struct Case
    {
        const char *name;
        QByteArray actual;
        QByteArray expected;
    };
    const std::vector<Case> cases{
        {"get resolution", UdpCommand::getResolutionList(0x2A),
         QByteArray("SETCMD") + bytes({0x2A, 0, 0, 0, 0x09, 0, 0, 0})},
        {"set 1280x720", UdpCommand::setResolution(1280, 720, 0x07),
         QByteArray("SETCMD") + bytes({0x08, 0x07, 0, 0, 0x08, 0, 0x05, 0, 0x00, 0x05, 0xD0, 0x02, 0x19})},
        {"set keeps four leading hex digits", UdpCommand::setResolution(0x12345, 70000, 0x01),
         QByteArray("SETCMD") + bytes({0x08, 0x01, 0, 0, 0x08, 0, 0x05, 0, 0x34, 0x12, 0x17, 0x11, 0x19})},
        {"focus on", UdpCommand::autoFocus(true, 0xFE),
         bytes({0x99, 0x99, 0x24, 0x00, 0xFE, 0, 0, 0, 0x01}) + QByteArray(15, '\0')},
        {"focus off", UdpCommand::autoFocus(false, 0x00),
         bytes({0x99, 0x99, 0x24, 0x00, 0x00, 0, 0, 0, 0x00}) + QByteArray(15, '\0')},
    };
    // Compared as spaced hex text so a failure shows the differing bytes.
    for (const Case &c : cases)
        EXPECT_EQ(c.actual.toHex(' '), c.expected.toHex(' ')) << c.name;
}

TEST(CommandSequence, WrapsSoThe256thCommandCarriesZero)
{
    CommandSequence sequence;
    std::vector<int> sent;
    // 514 calls run past two wraps: 1 up to 255, then 0 at the 256th and 512th calls.
    for (int i = 0; i < 514; ++i)
        sent.push_back(sequence.next());
    EXPECT_EQ(sent[0], 1);
    EXPECT_EQ(sent[254], 255);
    EXPECT_EQ(sent[255], 0x00); // 256th
    EXPECT_EQ(sent[256], 0x01); // 257th
    EXPECT_EQ(sent[511], 0x00);
    EXPECT_EQ(sent[512], 0x01);
}

// The count is two bytes, high byte first. Each entry is five bytes: width and height
// little-endian, then 0x33. For example, 1920x1080 gives 0x80 0x07 0x38 0x04 0x33.
QByteArray replyPayload(int count, const std::vector<std::pair<int, int>> &entries)
{
    QByteArray p = bytes({(count >> 8) & 0xFF, count & 0xFF});
    for (const auto &e : entries)
        p += bytes({e.first & 0xFF, e.first >> 8, e.second & 0xFF, e.second >> 8, 0x33});
    return p;
}

TEST(ResolutionReplyParser, DeduplicatesSortsWidestFirstAndStopsAtTheEnd)
{
    struct Case
    {
        const char *name;
        QByteArray payload;
        QStringList names;
    };
    // The count may exceed the entries, or the last entry may be cut: left(2 + 5 + 3) keeps the
    // count, one whole entry and three bytes of the second. A count of 257 tests the high byte.
    // Parsing stops at the end of the payload either way.
    const std::vector<Case> cases{
        {"duplicate removed, widest first", replyPayload(3, {{1920, 1080}, {1280, 720}, {1920, 1080}}),
         {"1920x1080", "1280x720"}},
        {"ascending input", replyPayload(3, {{640, 480}, {1280, 720}, {3840, 2160}}),
         {"3840x2160", "1280x720", "640x480"}},
        {"count zero", replyPayload(0, {{640, 480}}), {}},
        {"count larger than entries", replyPayload(9, {{800, 600}, {1024, 768}}), {"1024x768", "800x600"}},
        {"last entry cut short", replyPayload(2, {{800, 600}, {1024, 768}}).left(2 + 5 + 3), {"800x600"}},
        {"count high byte", replyPayload(256 + 1, {{320, 240}}), {"320x240"}},
        {"payload of one byte", QByteArray(1, '\0'), {}},
    };
    for (const Case &c : cases) {
        const auto records = ResolutionReplyParser::parse(c.payload);
        QStringList names;
        for (const auto &r : records)
            names << r.name;
        EXPECT_EQ(names, c.names) << c.name;
    }
    const auto records = ResolutionReplyParser::parse(replyPayload(1, {{1920, 1080}}));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].width, 1920);
    EXPECT_EQ(records[0].height, 1080);
    // raw holds the four width and height bytes as received, without the trailing 0x33.
    EXPECT_EQ(records[0].raw, bytes({0x80, 0x07, 0x38, 0x04}));
    // "RETCMD" plus 9 bytes is usable, but plus 8 is not, and a "SETCMD" prefix is refused
    // whatever its length.
    EXPECT_TRUE(ResolutionReplyParser::isUsableReply(QByteArray("RETCMD") + QByteArray(9, '\0')));
    EXPECT_FALSE(ResolutionReplyParser::isUsableReply(QByteArray("RETCMD") + QByteArray(8, '\0')));
    EXPECT_FALSE(ResolutionReplyParser::isUsableReply(QByteArray("SETCMD") + QByteArray(20, '\0')));
}

} // namespace
