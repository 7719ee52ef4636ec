#pragma once

#include <QMetaType>

// Paging block of a paged list reply.
struct strc_PageInfo
{
    int total = 0; // rows on the service
    int size = 0; // rows per page
    int pages = 0; // number of pages
    int current = 0; // number of the page returned
};

Q_DECLARE_METATYPE(strc_PageInfo)
