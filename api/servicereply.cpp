#include "servicereply.h"

ServiceReply ServiceReply::parse(const QByteArray &body)
{
    ServiceReply reply;
    reply.m_parser = std::make_shared<simdjson::dom::parser>();
    // The parser reads a little past the end. Bodies read from the network
    // usually have that much spare capacity; only the others are copied.
    const bool needsCopy = body.capacity() - body.size() < int(simdjson::SIMDJSON_PADDING);
    simdjson::dom::element root;
    if (reply.m_parser->parse(body.constData(), size_t(body.size()), needsCopy).get(root) != simdjson::SUCCESS)
        return reply;
    // As with Qt's reader, a JSON text is an object or an array.
    if (!root.is_object() && !root.is_array())
        return reply;
    reply.m_json = true;
    const JsonView envelope(root);
    reply.m_code = envelope["code"].toInt();
    reply.m_msg = envelope["msg"].toText();
    reply.m_data = envelope["data"];
    return reply;
}

strc_PageInfo ServiceReply::pageInfo() const
{
    strc_PageInfo page;
    page.total = m_data["total"].toInt();
    page.size = m_data["size"].toInt();
    page.pages = m_data["pages"].toInt();
    page.current = m_data["current"].toInt();
    return page;
}
