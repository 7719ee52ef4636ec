// Every reply parser of the API layer: whatever the body, the envelope and
// each parser give records whose every field reads back.
//
// Input: see FuzzInputs::ApiParser.

#include "datareplyparser.h"
#include "fuzzinputs.h"
#include "fuzzsupport.h"
#include "listreplyparser.h"
#include "rechargebussiness.h"
#include "recorddump.h"
#include "servicereply.h"

#include <simdjson.h>

using namespace FuzzSupport;

namespace {

// The first input byte picks a parser, the second says how the body is stored, and the rest is
// parsed once into a ServiceReply. The envelope's own fields are read for each body, then parse()
// runs the chosen parser and the read() overloads turn its records into a number. That number goes
// to keep(), so the compiler cannot drop the reads, and checkWarnings() ends the run.
template <typename Value>
std::size_t read(const Value &value)
{
    return touch(RecordDump::arg(value));
}

template <typename Record>
std::size_t read(const PagedRows<Record> &list)
{
    return read(list.page) + read(list.rows);
}

std::size_t parse(FuzzInputs::ApiParser parser, const ServiceReply &r)
{
    using namespace FuzzInputs;
    switch (parser) {
    case PageInfo:
        return read(r.pageInfo());
    case UserInfo:
        return read(ListReplyParser::userInfo(r));
    case TeamMembers:
        return read(ListReplyParser::teamMembers(r));
    case Chatbots:
        return read(ListReplyParser::chatbots(r));
    case ChatHistory:
        return read(ListReplyParser::chatHistory(r));
    case ChatRecords:
        return read(ListReplyParser::chatRecords(r));
    case SoundLibrary:
        return read(ListReplyParser::soundLibrary(r));
    case MyVoices:
        return read(ListReplyParser::myVoices(r));
    case TransHistory:
        return read(ListReplyParser::transHistory(r));
    case SoundFilters:
        return read(ListReplyParser::soundFilters(r));
    case ChatbotTypes:
        return read(ListReplyParser::chatbotTypes(r));
    case FeeLines:
        return read(DataReplyParser::feeLines(r));
    // The list is parsed once and then handed to hasNewTask(), so the flag is worked out from the
    // same records that were just read.
    case UserTasks: {
        const QList<strc_userTask> tasks = DataReplyParser::userTasks(r);
        return read(tasks) + touch(DataReplyParser::hasNewTask(tasks));
    }
    case PointBundles:
        return read(DataReplyParser::pointBundles(r));
    case GlobalInfo:
        return read(DataReplyParser::globalInfo(r)) + read(DataReplyParser::rechargeUrl(r));
    case GroupedPackages:
        return read(DataReplyParser::groupedPackages(r));
    case FlatPackages:
        return read(DataReplyParser::flatPackages(r));
    case VoiceUrl:
        return read(DataReplyParser::voiceUrl(r));
    case DataText:
        return read(DataReplyParser::dataText(r));
    // An order with default values goes in, so differences between outcomes come from the reply
    // alone.
    case Checkout: {
        const reChargeBussiness::Outcome outcome = reChargeBussiness::checkoutOutcome(r, strc_rechargeInfo());
        return touchAll(outcome.ret, outcome.str) + read(outcome.order);
    }
    // The modulo in the entry point keeps this value out; a call with it would add 0 to the sum.
    case ApiParserCount:
        break;
    }
    return 0;
}

} // namespace

VORNELLE_FUZZ_INITIALIZE()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // With 20 parsers, byte 23 gives 3, which is Chatbots.
    const auto parser = FuzzInputs::ApiParser(data[0] % FuzzInputs::ApiParserCount);
    QByteArray body = bytes(data + 2, size - 2);
    // Only the capacity grows, not the size: simdjson needs its padding behind the text to parse
    // it in place.
    if (data[1] & FuzzInputs::kSpareCapacity)
        body.reserve(body.size() + int(simdjson::SIMDJSON_PADDING));

    const ServiceReply reply = ServiceReply::parse(body);
    keep(touchAll(reply.isJson(), reply.isSuccess(), reply.code(), reply.msg()));
    // The pages run a parser only on a reply that is JSON.
    if (reply.isJson())
        keep(parse(parser, reply));
    checkWarnings();
    return 0;
}
