#pragma once

#include "strc_pageinfo.h"

#include <QVector>

// One page of a paged list reply: its paging block and its rows.
template <typename Record>
struct PagedRows
{
    strc_PageInfo page;
    QVector<Record> rows;
};
