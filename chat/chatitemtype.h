#pragma once

// The kind of a chat row.
enum ChatItemType {
    ChatItem_Robot = 1, // the bot's answer or greeting, left, white bubble
    ChatItem_User = 2, // the user's message, right, blue bubble
    ChatItem_Time = 3, // a time separator, centred "hh:mm"
};
