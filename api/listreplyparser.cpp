/*
 * Builds the typed results of list replies. Paged lists share pagedRows, which joins the reply's
 * paging block with the rows under "records", each converted by the ServiceRecordReader function
 * passed in. Filters and chatbot types have no paging and read their own arrays from "data". The
 * functions keep no state and do not test whether the reply succeeded.
 */
#include "listreplyparser.h"

#include "servicerecordreader.h"

namespace {

template <typename Record, typename Reader>
PagedRows<Record> pagedRows(const ServiceReply &reply, Reader read)
{
    PagedRows<Record> result;
    result.page = reply.pageInfo();
    // Paging and rows are read independently, so a page without "records" still reports its page
    // numbers.
    result.rows = ServiceReply::readRows<Record>(reply.data()["records"], read);
    return result;
}

} // namespace

stru_UserInfo ListReplyParser::userInfo(const ServiceReply &reply)
{
    return ServiceRecordReader::userInfo(reply.data());
}

PagedRows<struc_teamInfo> ListReplyParser::teamMembers(const ServiceReply &reply)
{
    PagedRows<struc_teamInfo> result = pagedRows<struc_teamInfo>(reply, &ServiceRecordReader::teamMember);
    // Clears whatever the shared reading put into size, so code using this result must not compute
    // row positions from it.
    result.page.size = 0;
    return result;
}

PagedRows<strc_ChatbotInfo> ListReplyParser::chatbots(const ServiceReply &reply)
{
    return pagedRows<strc_ChatbotInfo>(reply, &ServiceRecordReader::chatbot);
}

PagedRows<strc_ChatHistory> ListReplyParser::chatHistory(const ServiceReply &reply)
{
    return pagedRows<strc_ChatHistory>(reply, &ServiceRecordReader::chatHistory);
}

PagedRows<strc_chatRecord> ListReplyParser::chatRecords(const ServiceReply &reply)
{
    return pagedRows<strc_chatRecord>(reply, &ServiceRecordReader::chatRecord);
}

PagedRows<strc_SoundLib> ListReplyParser::soundLibrary(const ServiceReply &reply)
{
    return pagedRows<strc_SoundLib>(reply, &ServiceRecordReader::soundLib);
}

PagedRows<strc_MyVoice> ListReplyParser::myVoices(const ServiceReply &reply)
{
    return pagedRows<strc_MyVoice>(reply, &ServiceRecordReader::myVoice);
}

PagedRows<strc_transHistory> ListReplyParser::transHistory(const ServiceReply &reply)
{
    return pagedRows<strc_transHistory>(reply, &ServiceRecordReader::transHistory);
}

QVector<strc_SoundFilter> ListReplyParser::soundFilters(const ServiceReply &reply)
{
    const JsonView data = reply.data();
    // The two arrays hold rows of the same shape. The flag set here is what tells them apart once
    // they are joined, and an id should be compared together with it, since nothing keeps a label
    // and a language from having the same number.
    const auto label = [](const JsonView &row) { return ServiceRecordReader::soundFilter(row, true); };
    const auto language = [](const JsonView &row) { return ServiceRecordReader::soundFilter(row, false); };
    QVector<strc_SoundFilter> filters = ServiceReply::readRows<strc_SoundFilter>(data["labelList"], label);
    filters += ServiceReply::readRows<strc_SoundFilter>(data["languageList"], language);
    return filters;
}

QMap<int, QString> ListReplyParser::chatbotTypes(const ServiceReply &reply)
{
    QMap<int, QString> types;
    // The map orders its entries by id, so the order of the service is lost. Rows whose id is
    // missing or not a whole number all land on key 0, where the last one wins.
    reply.data()["typeList"].forEachElement(
        [&types](const JsonView &row) { types.insert(row["id"].toInt(), row["value"].toText()); });
    return types;
}
