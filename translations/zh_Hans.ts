<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ConformPointsDlgClass</name>
    <message>
        <source>ConformPointsDlg</source>
        <translation>积分确认</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Your points have been used up, whether to recharge?</source>
        <translation>您的积分已用完，是否充值？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Recharge</source>
        <translation>充值</translation>
    </message>
</context>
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
<context>
    <name>Vornelle</name>
    <message>
        <source>The server is abnormal,please contact the administrator</source>
        <translation>服务器异常，请联系管理员</translation>
    </message>
</context>
<context>
    <name>WConformDlgClass</name>
    <message>
        <source>Conform</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Do you want to load this template? Unsaved conversations will be lost</source>
        <translation>是否加载此模板？未保存的对话将会丢失</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Sure</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>WConformWidgetClass</name>
    <message>
        <source>WConformWidget</source>
        <translation>删除确认</translation>
    </message>
    <message>
        <source>delete confirmation</source>
        <translation>删除确认</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Sure</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>WNavbarButton</name>
    <message>
        <source>Account</source>
        <translation>账户</translation>
    </message>
    <message>
        <source>All Functions</source>
        <translation>全部功能</translation>
    </message>
    <message>
        <source>AI Setting</source>
        <translation>AI 设置</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>团队</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>通用设置</translation>
    </message>
    <message>
        <source>Refer &amp; Earn</source>
        <translation>邀请有礼</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>帮助支持</translation>
    </message>
    <message>
        <source>Point Details</source>
        <translation>积分明细</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>联系我们</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>模板库</translation>
    </message>
    <message>
        <source>History</source>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>Sound Source</source>
        <translation>音源</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>翻译</translation>
    </message>
    <message>
        <source>Voice Library</source>
        <translation>音色库</translation>
    </message>
    <message>
        <source>My Voice</source>
        <translation>我的音色</translation>
    </message>
    <message>
        <source>Translation History</source>
        <translation>翻译记录</translation>
    </message>
    <message>
        <source>Speech Synthesis</source>
        <translation>语音合成</translation>
    </message>
</context>
<context>
    <name>WPageCtlWidgetClass</name>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>entries of 430</source>
        <translation>共 430 条</translation>
    </message>
    <message>
        <source>entries of %1</source>
        <translation>共 %1 条</translation>
    </message>
</context>
</TS>
