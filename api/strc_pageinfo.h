#pragma once

#include <QMetaType>

// Paging block of a paged list reply.
struct strc_PageInfo
{
    int total = 0; // rows on the service
    int size = 0; // rows per page
    int pages = 0; // number of pages
    int current = 0; // number of the page returned
    // Not the service's: the number the page gave its request, handed back so
    // that the page can tell the reply to its latest request (LatestRequest).
    int serial = 0;
};

Q_DECLARE_METATYPE(strc_PageInfo)
