// The update service's reply: its status (the first two bytes) and body reduced to what the
// About window and Check for Update show.
#include "FuzzFolder.h"

#include "update/UpdateReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzzBytes(data, size);
    const int status = input.size() >= 2 ? (uchar(input[0]) << 8 | uchar(input[1])) % 600 : 200;
    for (const int code : {200, status}) {
        const QString reply = UpdateReply::reduce(false, code, input.mid(2));
        (void)UpdateReply::aboutOutcome(reply);
        (void)UpdateReply::noticeFor(reply);
    }
    return 0;
}
