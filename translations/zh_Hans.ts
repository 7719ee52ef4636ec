<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CWebFunction</name>
    <message>
        <source>connect fail</source>
        <translation>连接失败</translation>
    </message>
</context>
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
    <name>ForgotPassword</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Forget Password</source>
        <translation>忘记密码</translation>
    </message>
    <message>
        <source>Enter the verification code</source>
        <translation>请输入验证码</translation>
    </message>
    <message>
        <source>Get Code</source>
        <translation>获取验证码</translation>
    </message>
    <message>
        <source>Verfy</source>
        <translation>验证</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Welcome Back..!!</source>
        <translation>欢迎回来！</translation>
    </message>
    <message>
        <source>Login through mobile phone/email</source>
        <translation>通过手机号/邮箱登录</translation>
    </message>
    <message>
        <source>Remember Password</source>
        <translation>记住密码</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>忘记密码？</translation>
    </message>
    <message>
        <source>login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Not registered yet?</source>
        <translation>还没有账号？</translation>
    </message>
    <message>
        <source>Let’s Register</source>
        <translation>立即注册</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>RobotChatMainUI</name>
    <message>
        <source>AI Chat</source>
        <translation>AI 聊天</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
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
    <name>UpdateProcedureUi</name>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>A new version is available</source>
        <translation>发现新版本</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>立即更新</translation>
    </message>
    <message>
        <source>Download from the website</source>
        <translation>从官网下载</translation>
    </message>
    <message>
        <source>Ignore update</source>
        <translation>忽略更新</translation>
    </message>
</context>
<context>
    <name>Vornelle</name>
    <message>
        <source>The server is abnormal,please contact the administrator</source>
        <translation>服务器异常，请联系管理员</translation>
    </message>
    <message>
        <source>Your account has already been logged in elsewhere.</source>
        <translation>您的账号已在其他地方登录。</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was refused, so nothing was sent</source>
        <translation>服务器证书未通过验证，未发送任何内容</translation>
    </message>
</context>
<context>
    <name>WAccountFormPage</name>
    <message>
        <source>Enter the code in picture</source>
        <translation>请输入图形验证码</translation>
    </message>
    <message>
        <source>Enter the verification code</source>
        <translation>请输入验证码</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>请输入密码</translation>
    </message>
    <message>
        <source>Enter password again</source>
        <translation>请再次输入密码</translation>
    </message>
</context>
<context>
    <name>WCodePage</name>
    <message>
        <source>Enter the mobile phone</source>
        <translation>请输入手机号</translation>
    </message>
    <message>
        <source>Enter the email address</source>
        <translation>请输入邮箱地址</translation>
    </message>
    <message>
        <source>Estimated time of code in %1 seconds</source>
        <translation>验证码预计 %1 秒内送达</translation>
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
    <name>WConversationSuggestion</name>
    <message>
        <source>Conversation Assistant</source>
        <translation>对话助手</translation>
    </message>
</context>
<context>
    <name>WLogin</name>
    <message>
        <source>Enter the username</source>
        <translation>请输入用户名</translation>
    </message>
    <message>
        <source>Enter the password</source>
        <translation>请输入密码</translation>
    </message>
</context>
<context>
    <name>WLoginSwitch</name>
    <message>
        <source>Password Login</source>
        <translation>密码登录</translation>
    </message>
    <message>
        <source>Verification Code Login</source>
        <translation>验证码登录</translation>
    </message>
</context>
<context>
    <name>WMobileLogin</name>
    <message>
        <source>Enter the email address</source>
        <translation>请输入邮箱地址</translation>
    </message>
    <message>
        <source>Enter the code in picture</source>
        <translation>请输入图形验证码</translation>
    </message>
    <message>
        <source>Enter the verification code</source>
        <translation>请输入验证码</translation>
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
<context>
    <name>WRegister</name>
    <message>
        <source>(Optional) Enter the invitation code</source>
        <translation>（选填）请输入邀请码</translation>
    </message>
</context>
<context>
    <name>WRobotNavigation</name>
    <message>
        <source>Vornelle</source>
        <translation>Vornelle</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>√Float Window</source>
        <translation>√悬浮窗</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>√AI Chat</source>
        <translation>√AI 聊天</translation>
    </message>
    <message>
        <source>AI Chat</source>
        <translation>AI 聊天</translation>
    </message>
    <message>
        <source>√AI Translation &amp;&amp; Talk</source>
        <translation>√AI 同传 &amp;&amp; 对话</translation>
    </message>
    <message>
        <source>AI Translation &amp;&amp; Talk</source>
        <translation>AI 同传 &amp;&amp; 对话</translation>
    </message>
    <message>
        <source>√Sound Generation</source>
        <translation>√语音生成</translation>
    </message>
    <message>
        <source>Sound Generation</source>
        <translation>语音生成</translation>
    </message>
    <message>
        <source>√ScreenShot translation(ctrl+alt+s)</source>
        <translation>√截图翻译(ctrl+alt+s)</translation>
    </message>
    <message>
        <source>ScreenShot translation(ctrl+alt+s)</source>
        <translation>截图翻译(ctrl+alt+s)</translation>
    </message>
    <message>
        <source>Float Window</source>
        <translation>悬浮窗</translation>
    </message>
</context>
<context>
    <name>WRobotNavigationClass</name>
    <message>
        <source>WRobotNavigation</source>
        <translation>WRobotNavigation</translation>
    </message>
    <message>
        <source>AI Translation &amp;&amp; Talk</source>
        <translation>AI 同传 &amp;&amp; 对话</translation>
    </message>
    <message>
        <source>Sound Generation</source>
        <translation>语音生成</translation>
    </message>
    <message>
        <source>AI Chat</source>
        <translation>AI 聊天</translation>
    </message>
    <message>
        <source>ScreenShot translation(ctrl+alt+s)</source>
        <translation>截图翻译(ctrl+alt+s)</translation>
    </message>
</context>
<context>
    <name>WRobotSettingMenu</name>
    <message>
        <source>√System Setting</source>
        <translation>√系统设置</translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation>系统设置</translation>
    </message>
</context>
<context>
    <name>WRobotSettingMenuClass</name>
    <message>
        <source>WRobotSettingMenu</source>
        <translation>WRobotSettingMenu</translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <source>Chatbot</source>
        <translation>聊天机器人</translation>
    </message>
    <message>
        <source>Quite Floating Window</source>
        <translation>关闭悬浮窗</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>WSettingMainUi</name>
    <message>
        <source>%1, points: %2</source>
        <translation>%1，积分：%2</translation>
    </message>
    <message>
        <source>Vornelle</source>
        <translation>Vornelle</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>AI Translation &amp; Talk</source>
        <translation>AI 同传 &amp; 对话</translation>
    </message>
    <message>
        <source>Sound Generation</source>
        <translation>语音生成</translation>
    </message>
    <message>
        <source>AI Chat</source>
        <translation>AI 聊天</translation>
    </message>
    <message>
        <source>ScreenShot translation</source>
        <translation>截图翻译</translation>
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
        <source>Translation</source>
        <translation>翻译</translation>
    </message>
    <message>
        <source>Voice Library</source>
        <translation>音色库</translation>
    </message>
    <message>
        <source>Official Account</source>
        <translation>公众号</translation>
    </message>
    <message>
        <source>Scan the QR code to follow the official account.</source>
        <translation>扫描二维码关注公众号。</translation>
    </message>
</context>
<context>
    <name>WSpeechGenerationUi</name>
    <message>
        <source>Sound Generation</source>
        <translation>语音生成</translation>
    </message>
    <message>
        <source>Stop Talk</source>
        <translation>停止对话</translation>
    </message>
    <message>
        <source>Start Talk</source>
        <translation>开始对话</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>WTranslationMain</name>
    <message>
        <source>Stop Translate</source>
        <translation>停止翻译</translation>
    </message>
    <message>
        <source>Start Translate</source>
        <translation>开始翻译</translation>
    </message>
    <message>
        <source>AI Translation &amp; Talk</source>
        <translation>AI 同传 &amp; 对话</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>WUserNameLogin</name>
    <message>
        <source>UserName</source>
        <translation>用户名</translation>
    </message>
</context>
<context>
    <name>mobileLogin</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Enter the verification code</source>
        <translation>请输入验证码</translation>
    </message>
    <message>
        <source>Get Code</source>
        <translation>获取验证码</translation>
    </message>
    <message>
        <source>Estimated time of code in 43 seconds</source>
        <translation>验证码预计 43 秒内送达</translation>
    </message>
</context>
<context>
    <name>signUp</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Let&apos;s sign up</source>
        <translation>注册账号</translation>
    </message>
    <message>
        <source>Enter the verification code</source>
        <translation>请输入验证码</translation>
    </message>
    <message>
        <source>Get Code</source>
        <translation>获取验证码</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>注册</translation>
    </message>
</context>
<context>
    <name>userNameLogin</name>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
</context>
</TS>
