<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>SettingInterfaceBussiness</name>
    <message>
        <source>select user info timeout</source>
        <translation>查询用户信息超时</translation>
    </message>
    <message>
        <source>select user info fail</source>
        <translation>查询用户信息失败</translation>
    </message>
    <message>
        <source>remove user timeout</source>
        <translation>移除成员超时</translation>
    </message>
    <message>
        <source>remove user fail</source>
        <translation>移除成员失败</translation>
    </message>
    <message>
        <source>search chatbot history timeout</source>
        <translation>查询聊天记录超时</translation>
    </message>
    <message>
        <source>search chatbot history fail</source>
        <translation>查询聊天记录失败</translation>
    </message>
    <message>
        <source>get chatbot type timeout</source>
        <translation>获取机器人类型超时</translation>
    </message>
    <message>
        <source>get chatbot type fail</source>
        <translation>获取机器人类型失败</translation>
    </message>
    <message>
        <source>del chat history timeout</source>
        <translation>删除聊天记录超时</translation>
    </message>
    <message>
        <source>del chat history fail</source>
        <translation>删除聊天记录失败</translation>
    </message>
    <message>
        <source>get sound list timeout</source>
        <translation>获取声音库超时</translation>
    </message>
    <message>
        <source>get sound list fail</source>
        <translation>获取声音库失败</translation>
    </message>
    <message>
        <source>add voice timeout</source>
        <translation>添加声音超时</translation>
    </message>
    <message>
        <source>add voice fail</source>
        <translation>添加声音失败</translation>
    </message>
    <message>
        <source>edit voice timeout</source>
        <translation>编辑声音超时</translation>
    </message>
    <message>
        <source>edit voice fail</source>
        <translation>编辑声音失败</translation>
    </message>
    <message>
        <source>get voice list timeout</source>
        <translation>获取我的声音超时</translation>
    </message>
    <message>
        <source>get voice list fail</source>
        <translation>获取我的声音失败</translation>
    </message>
    <message>
        <source>delete voice timeout</source>
        <translation>删除声音超时</translation>
    </message>
    <message>
        <source>delete voice fail</source>
        <translation>删除声音失败</translation>
    </message>
    <message>
        <source>get voice url timeout</source>
        <translation>获取声音地址超时</translation>
    </message>
    <message>
        <source>get voice url fail</source>
        <translation>获取声音地址失败</translation>
    </message>
    <message>
        <source>search Trans history timeout</source>
        <translation>查询翻译记录超时</translation>
    </message>
    <message>
        <source>search Trans history fail</source>
        <translation>查询翻译记录失败</translation>
    </message>
    <message>
        <source>delete trans timeout</source>
        <translation>删除翻译记录超时</translation>
    </message>
    <message>
        <source>delete trans fail</source>
        <translation>删除翻译记录失败</translation>
    </message>
    <message>
        <source>get chatbot record timeout</source>
        <translation>获取聊天内容超时</translation>
    </message>
    <message>
        <source>get chatbot record fail</source>
        <translation>获取聊天内容失败</translation>
    </message>
    <message>
        <source>invite Success</source>
        <translation>邀请成功</translation>
    </message>
    <message>
        <source>del chat history</source>
        <translation>删除聊天记录失败</translation>
    </message>
    <message>
        <source>del Success</source>
        <translation>删除成功</translation>
    </message>
    <message>
        <source>add Success</source>
        <translation>添加成功</translation>
    </message>
    <message>
        <source>edit Success</source>
        <translation>编辑成功</translation>
    </message>
    <message>
        <source>delete voice Success</source>
        <translation>删除声音成功</translation>
    </message>
    <message>
        <source>delete trans Success</source>
        <translation>删除翻译记录成功</translation>
    </message>
</context>
</TS>
