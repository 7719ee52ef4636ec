<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AccountRequests</name>
    <message>
        <source>The server's certificate was refused, so nothing was sent</source>
        <translation>服务器证书未通过验证，未发送任何内容</translation>
    </message>
</context>
<context>
    <name>CTSubWidgetClass</name>
    <message>
        <source>Trying to translate,please hold on</source>
        <translation>正在翻译，请稍候</translation>
    </message>
    <message>
        <source>CTSubWidget</source>
        <translation>字幕</translation>
    </message>
</context>
<context>
    <name>CToolWgt</name>
    <message>
        <source>target language</source>
        <translation>目标语言</translation>
    </message>
    <message>
        <source>Source Text</source>
        <translation>原文</translation>
    </message>
    <message>
        <source>copy translateText</source>
        <translation>复制译文</translation>
    </message>
    <message>
        <source>Translate Text</source>
        <translation>译文</translation>
    </message>
    <message>
        <source>copy sourceText</source>
        <translation>复制原文</translation>
    </message>
    <message>
        <source>recapture</source>
        <translation>重新截图</translation>
    </message>
    <message>
        <source>close capture</source>
        <translation>关闭截图</translation>
    </message>
</context>
<context>
    <name>CToolWgtClass</name>
    <message>
        <source>Source Text</source>
        <translation>原文</translation>
    </message>
</context>
<context>
    <name>CWebFunction</name>
    <message>
        <source>connect fail</source>
        <translation>连接失败</translation>
    </message>
</context>
<context>
    <name>CaptureScreen</name>
    <message>
        <source>Already copied</source>
        <translation>已复制</translation>
    </message>
    <message>
        <source>This desktop session does not allow screen capture (for example Wayland)</source>
        <translation>当前桌面会话不允许截屏（例如 Wayland）</translation>
    </message>
    <message>
        <source>The screen could not be captured</source>
        <translation>无法截取屏幕</translation>
    </message>
    <message>
        <source>The translated picture could not be shown</source>
        <translation>无法显示翻译后的图片</translation>
    </message>
    <message>
        <source>The server is abnormal,please contact the administrator</source>
        <translation>服务器异常，请联系管理员</translation>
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
    <name>ConversationSuggestion</name>
    <message>
        <source>Conversation Suggestion</source>
        <translation>对话建议</translation>
    </message>
    <message>
        <source>AI Conversation Assistant</source>
        <translation>AI对话助手</translation>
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
    <name>MaskWidget</name>
    <message>
        <source>Recharging...</source>
        <translation>充值中...</translation>
    </message>
</context>
<context>
    <name>PulseAudioRoute</name>
    <message>
        <source>The virtual audio device has an invalid name.</source>
        <translation>虚拟音频设备的名称无效。</translation>
    </message>
    <message>
        <source>The sound server (PulseAudio or PipeWire) cannot be reached, so the virtual audio device was not created.</source>
        <translation>无法连接声音服务（PulseAudio 或 PipeWire），未能创建虚拟音频设备。</translation>
    </message>
    <message>
        <source>The sound server refused to create the virtual audio device (module-null-sink).</source>
        <translation>声音服务拒绝创建虚拟音频设备（module-null-sink）。</translation>
    </message>
    <message>
        <source>The sound server created the virtual audio device but refused its virtual microphone (module-remap-source).</source>
        <translation>声音服务已创建虚拟音频设备，但拒绝创建其虚拟麦克风（module-remap-source）。</translation>
    </message>
</context>
<context>
    <name>QAddVoiceDlg</name>
    <message>
        <source>Please enter a name for the voice</source>
        <translation>请输入声音名称</translation>
    </message>
</context>
<context>
    <name>QAddVoiceDlgClass</name>
    <message>
        <source>Add Voice To My Voice</source>
        <translation>添加到我的音色</translation>
    </message>
    <message>
        <source>New voice name</source>
        <translation>新声音名称</translation>
    </message>
    <message>
        <source>Play voice preview</source>
        <translation>试听声音</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Add Voice</source>
        <translation>添加声音</translation>
    </message>
</context>
<context>
    <name>RobotChatMainUIClass</name>
    <message>
        <source>Chat</source>
        <translation>聊天</translation>
    </message>
    <message>
        <source>Al Chat</source>
        <translation>AI 聊天</translation>
    </message>
</context>
<context>
    <name>SaveChatHistory</name>
    <message>
        <source>SaveChatHistory</source>
        <translation>保存聊天记录</translation>
    </message>
    <message>
        <source>Save Chat History</source>
        <translation>保存聊天记录</translation>
    </message>
    <message>
        <source>New chat  name</source>
        <translation>新聊天名称</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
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
    <message>
        <source>System Error</source>
        <translation>系统错误</translation>
    </message>
</context>
<context>
    <name>TranslateHisItem</name>
    <message>
        <source>9px</source>
        <translation>9px</translation>
    </message>
    <message>
        <source>10px</source>
        <translation>10px</translation>
    </message>
    <message>
        <source>11px</source>
        <translation>11px</translation>
    </message>
    <message>
        <source>12px</source>
        <translation>12px</translation>
    </message>
    <message>
        <source>13px</source>
        <translation>13px</translation>
    </message>
    <message>
        <source>14px</source>
        <translation>14px</translation>
    </message>
    <message>
        <source>15px</source>
        <translation>15px</translation>
    </message>
    <message>
        <source>16px</source>
        <translation>16px</translation>
    </message>
    <message>
        <source>There is no transcript of this conversation on this computer.</source>
        <translation>这台电脑上没有该会话的文字记录。</translation>
    </message>
    <message>
        <source>no local audio</source>
        <translation>无本地音频</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Docxs (*.doc)</source>
        <translation>Word 文档 (*.doc)</translation>
    </message>
    <message>
        <source>The transcript could not be saved to %1.</source>
        <translation>无法将文字记录保存到 %1。</translation>
    </message>
    <message>
        <source>summary</source>
        <translation>总结</translation>
    </message>
    <message>
        <source>In Summary</source>
        <translation>总结中</translation>
    </message>
    <message>
        <source>Already Summary</source>
        <translation>已总结</translation>
    </message>
    <message>
        <source>Retry Summary</source>
        <translation>重新总结</translation>
    </message>
    <message>
        <source>The server is abnormal,please contact the administrator</source>
        <translation>服务器异常，请联系管理员</translation>
    </message>
</context>
<context>
    <name>TranslateHisItemClass</name>
    <message>
        <source>TranslateHisItem</source>
        <translation>翻译记录</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-size:12pt; font-weight:600;"&gt;Translation History&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-size:12pt; font-weight:600;"&gt;翻译记录&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" color:#a2a2a2;"&gt;|&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" color:#a2a2a2;"&gt;|&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>summary</source>
        <translation>总结</translation>
    </message>
    <message>
        <source>00:00</source>
        <translation>00:00</translation>
    </message>
    <message>
        <source>03:25</source>
        <translation>03:25</translation>
    </message>
</context>
<context>
    <name>UpdateProcedureUi</name>
    <message>
        <source>updating</source>
        <translation>正在更新</translation>
    </message>
    <message>
        <source>The installer is not signed by us and was deleted</source>
        <translation>安装包的签名无效，已删除</translation>
    </message>
    <message>
        <source>updateing</source>
        <translation>正在更新</translation>
    </message>
    <message>
        <source>update fail try again</source>
        <translation>更新失败，请重试</translation>
    </message>
    <message>
        <source>update complete, installing</source>
        <translation>更新完成，正在安装</translation>
    </message>
</context>
<context>
    <name>UpdateProcedureUiClass</name>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Version  </source>
        <translation>版本  </translation>
    </message>
    <message>
        <source>Update content：</source>
        <translation>更新内容：</translation>
    </message>
    <message>
        <source>Jump to browser download</source>
        <translation>前往浏览器下载</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>立即更新</translation>
    </message>
    <message>
        <source>updating</source>
        <translation>正在更新</translation>
    </message>
    <message>
        <source>Ignore update</source>
        <translation>忽略更新</translation>
    </message>
</context>
<context>
    <name>Vornelle</name>
    <message>
        <source>Your account has already been logged in elsewhere.</source>
        <translation>您的账号已在其他地方登录。</translation>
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
    <name>WAccountPage</name>
    <message>
        <source>Expires on</source>
        <translation>到期时间</translation>
    </message>
</context>
<context>
    <name>WAccountPageClass</name>
    <message>
        <source>Mobile Phone</source>
        <translation>手机号</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Total Points</source>
        <translation>总积分</translation>
    </message>
    <message>
        <source>Account Number</source>
        <translation>账号</translation>
    </message>
    <message>
        <source>Package Status</source>
        <translation>套餐状态</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>基础版</translation>
    </message>
    <message>
        <source>Recharge</source>
        <translation>充值</translation>
    </message>
</context>
<context>
    <name>WAiTalkPanel</name>
    <message>
        <source>AI Talk</source>
        <translation>AI 对话</translation>
    </message>
    <message>
        <source>Start Talk</source>
        <translation>开始对话</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>It is detected that you have not installed the audio driver. You will not be able to use the Talvero simultaneous interpretation function. Do you want to install it?</source>
        <translation>检测到您尚未安装音频驱动，将无法使用 Talvero 同声传译功能。是否立即安装？</translation>
    </message>
    <message>
        <source>Note: After installation, your system's default device will become the installed audio driver, which will cause you to be unable to hear the sound. You need to manually change it to your own commonly used device (right-click 'Sound' in the lower right corner of the taskbar, click 'Play' ', 'Recording' tab settings.)</source>
        <translation>注意：安装后，系统默认设备将变为所安装的音频驱动，导致您听不到声音。您需要手动改回自己常用的设备（右键单击任务栏右下角的“声音”，在“播放”、“录制”选项卡中设置）。</translation>
    </message>
    <message>
        <source>Note: The virtual device "VoiceMeeter Input" and the microphone "VoiceMeeter Output" are added to the sound server and last until it restarts; your default devices stay as they are. Choose "VoiceMeeter Output" as the microphone in the program that should hear AI Talk.</source>
        <translation>注意：虚拟设备“VoiceMeeter Input”和麦克风“VoiceMeeter Output”将添加到声音服务中，在声音服务重启前一直有效；您的默认设备保持不变。请在需要听到 AI 对话的程序中选择“VoiceMeeter Output”作为麦克风。</translation>
    </message>
    <message>
        <source>Please choose a voice first.</source>
        <translation>请先选择音色。</translation>
    </message>
    <message>
        <source>Please choose the language to speak first.</source>
        <translation>请先选择对话语言。</translation>
    </message>
    <message>
        <source>00:00</source>
        <translation>00:00</translation>
    </message>
</context>
<context>
    <name>WChatBotMainUI</name>
    <message>
        <source>All templates</source>
        <translation>全部模板</translation>
    </message>
</context>
<context>
    <name>WChatBotMainUIClass</name>
    <message>
        <source>WChatBotMainUI</source>
        <translation>聊天 AI</translation>
    </message>
    <message>
        <source>Chat AI</source>
        <translation>聊天 AI</translation>
    </message>
    <message>
        <source>Activated</source>
        <translation>已启用</translation>
    </message>
</context>
<context>
    <name>WChatItem</name>
    <message>
        <source>Content copied</source>
        <translation>内容已复制</translation>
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
    <name>WContactPageClass</name>
    <message>
        <source>Contact Us</source>
        <translation>联系我们</translation>
    </message>
</context>
<context>
    <name>WConversationSuggestion</name>
    <message>
        <source>I am a AI Conversation Assistant. I will give you suggestions in real time based on the chat content of both parties in the conversation.</source>
        <translation>我是AI对话助手，我会根据对话双方的聊天内容，实时为您提供建议。</translation>
    </message>
</context>
<context>
    <name>WEditVoiceDlg</name>
    <message>
        <source>Please enter a name for the voice</source>
        <translation>请输入声音名称</translation>
    </message>
</context>
<context>
    <name>WEditVoiceDlgClass</name>
    <message>
        <source>Edit Voice</source>
        <translation>编辑声音</translation>
    </message>
    <message>
        <source>New voice name</source>
        <translation>新声音名称</translation>
    </message>
    <message>
        <source>description voice name</source>
        <translation>声音描述</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>WExpensesDlgClass</name>
    <message>
        <source>Fee details</source>
        <translation>费用明细</translation>
    </message>
    <message>
        <source>Got It</source>
        <translation>知道了</translation>
    </message>
</context>
<context>
    <name>WGerenalPage</name>
    <message>
        <source>Send Ok</source>
        <translation>发送成功</translation>
    </message>
</context>
<context>
    <name>WGerenalPageClass</name>
    <message>
        <source>Language Settings</source>
        <translation>语言设置</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>字体大小</translation>
    </message>
    <message>
        <source>12</source>
        <translation>12</translation>
    </message>
    <message>
        <source>16</source>
        <translation>16</translation>
    </message>
    <message>
        <source>20</source>
        <translation>20</translation>
    </message>
    <message>
        <source>24</source>
        <translation>24</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Shortcut Keys</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Start speech generation</source>
        <translation>开始语音生成</translation>
    </message>
    <message>
        <source>ctrl+alt+t</source>
        <translation>ctrl+alt+t</translation>
    </message>
    <message>
        <source>Start voice translation</source>
        <translation>开始语音翻译</translation>
    </message>
    <message>
        <source>ctrl+g</source>
        <translation>ctrl+g</translation>
    </message>
    <message>
        <source>Start screenshot translation</source>
        <translation>开始截图翻译</translation>
    </message>
    <message>
        <source>ctrl+alt+s</source>
        <translation>ctrl+alt+s</translation>
    </message>
    <message>
        <source>Question feedback</source>
        <translation>问题反馈</translation>
    </message>
    <message>
        <source>Write to feedback here</source>
        <translation>请在此填写反馈内容</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
</context>
<context>
    <name>WHistoryDiaPage</name>
    <message>
        <source>Are you sure you want to delete the Translation History?</source>
        <translation>确定要删除这条翻译记录吗？</translation>
    </message>
</context>
<context>
    <name>WHistoryDiaPageClass</name>
    <message>
        <source>WHistoryDiaPage</source>
        <translation>翻译记录</translation>
    </message>
    <message>
        <source>All History</source>
        <translation>全部记录</translation>
    </message>
    <message>
        <source>Search anr record</source>
        <translation>搜索记录</translation>
    </message>
</context>
<context>
    <name>WHistoryPage</name>
    <message>
        <source>Are you sure you want to delete the historical synopsis?</source>
        <translation>确定要删除这条历史记录吗？</translation>
    </message>
</context>
<context>
    <name>WHistoryPageClass</name>
    <message>
        <source>WHistoryPage</source>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>All History</source>
        <translation>全部历史</translation>
    </message>
    <message>
        <source>Search any record</source>
        <translation>搜索记录</translation>
    </message>
</context>
<context>
    <name>WInvitePageClass</name>
    <message>
        <source>Invite users to your team by putting there usernames in below field</source>
        <translation>在下方输入用户名，邀请用户加入您的团队</translation>
    </message>
    <message>
        <source>Enter user name to add</source>
        <translation>输入要添加的用户名</translation>
    </message>
    <message>
        <source>Invite member</source>
        <translation>邀请成员</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>成员</translation>
    </message>
    <message>
        <source>Search any record</source>
        <translation>搜索记录</translation>
    </message>
</context>
<context>
    <name>WLibarary</name>
    <message>
        <source>Confirmation</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Do you want to load this template? Unsaved conversations will be lost</source>
        <translation>要加载此模板吗？未保存的对话将会丢失</translation>
    </message>
    <message>
        <source>WLibarary</source>
        <translation>模板库</translation>
    </message>
</context>
<context>
    <name>WLibararyClass</name>
    <message>
        <source>WLibarary</source>
        <translation>模板库</translation>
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
    <name>WLoginUIClass</name>
    <message>
        <source>WLoginUI</source>
        <translation>登录</translation>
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
    <name>WMyVoiceModelClass</name>
    <message>
        <source>General translation</source>
        <translation>通用翻译</translation>
    </message>
    <message>
        <source>This voice has been randomly generated</source>
        <translation>该声音为随机生成</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>使用</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
</context>
<context>
    <name>WMyVoicePage</name>
    <message>
        <source>Address is empty</source>
        <translation>地址为空</translation>
    </message>
</context>
<context>
    <name>WMyVoicePageClass</name>
    <message>
        <source>My Voice</source>
        <translation>我的音色</translation>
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
    <name>WOfficWorkQRcodeClass</name>
    <message>
        <source>Scan to follow</source>
        <translation>扫码关注</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>加载中...</translation>
    </message>
</context>
<context>
    <name>WPackPageUIClass</name>
    <message>
        <source>VIP</source>
        <translation>VIP</translation>
    </message>
    <message>
        <source>SVIP</source>
        <translation>SVIP</translation>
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
    <name>WRechargeMainUI</name>
    <message>
        <source>Recharge Fail</source>
        <translation>充值失败</translation>
    </message>
</context>
<context>
    <name>WRechargeMainUIClass</name>
    <message>
        <source>Recharge Plan</source>
        <translation>充值套餐</translation>
    </message>
    <message>
        <source>Top-up Points</source>
        <translation>充值积分</translation>
    </message>
    <message>
        <source>WRechargeMainUI</source>
        <translation>充值</translation>
    </message>
</context>
<context>
    <name>WRechargeSelect</name>
    <message>
        <source>VIP</source>
        <translation>VIP</translation>
    </message>
    <message>
        <source>Enjoy 9 Exclusive Benefits</source>
        <translation>尊享 9 项专属权益</translation>
    </message>
    <message>
        <source>SVIP</source>
        <translation>SVIP</translation>
    </message>
    <message>
        <source>Enjoy 10 Exclusive Benefits</source>
        <translation>尊享 10 项专属权益</translation>
    </message>
    <message>
        <source>Open WeChat Scan</source>
        <translation>打开微信扫一扫</translation>
    </message>
    <message>
        <source>Open ALiPay Scan</source>
        <translation>打开支付宝扫一扫</translation>
    </message>
</context>
<context>
    <name>WRechargeSelectClass</name>
    <message>
        <source>Alipay Payment</source>
        <translation>支付宝支付</translation>
    </message>
    <message>
        <source>WeChat Payment</source>
        <translation>微信支付</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>加载中...</translation>
    </message>
    <message>
        <source>Open ALiPay Scan</source>
        <translation>打开支付宝扫一扫</translation>
    </message>
    <message>
        <source>Agree and Pay</source>
        <translation>同意并支付</translation>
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
    <name>WRobotChat</name>
    <message>
        <source>Please wait for AI response to be completed before sending</source>
        <translation>请等待 AI 回复完成后再发送</translation>
    </message>
    <message>
        <source>The robot is still connecting, please send again in a moment</source>
        <translation>机器人正在连接，请稍后再发送</translation>
    </message>
    <message>
        <source>The robot is not connected, click to reconnect the robot</source>
        <translation>机器人未连接，请点击重新连接机器人</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Chat record not saved, exiting will lose the record</source>
        <translation>聊天记录尚未保存，退出将丢失记录</translation>
    </message>
</context>
<context>
    <name>WRobotChatClass</name>
    <message>
        <source>WRobotChat</source>
        <translation>聊天</translation>
    </message>
    <message>
        <source>Click to reconnect the robot</source>
        <translation>点击重新连接机器人</translation>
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
        <translation>Vornelle</translation>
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
    <name>WRobotPage</name>
    <message>
        <source>Integrate a variety of the latest and best large language models to achieve dialogue, question answering, copy generation and so on. The most efficient tool and encyclopedia assistant!</source>
        <translation>集成多种最新、最优秀的大语言模型，实现对话、问答、文案生成等功能。最高效的工具和百科助手！</translation>
    </message>
    <message>
        <source>Support more than a dozen commonly used languages real-time translation, speech synthesis. Talk to the world in your own language!</source>
        <translation>支持十几种常用语言的实时翻译与语音合成。用母语与世界对话！</translation>
    </message>
</context>
<context>
    <name>WRobotPageClass</name>
    <message>
        <source>Chat AI</source>
        <translation>聊天AI</translation>
    </message>
    <message>
        <source>(Activated)</source>
        <translation>（已激活）</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>激活</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Voice AI</source>
        <translation>语音AI</translation>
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
    <message>
        <source>Chatbot</source>
        <translation>聊天机器人</translation>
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
    <name>WScoreModel</name>
    <message>
        <source>Doubled</source>
        <translation>双倍</translation>
    </message>
    <message>
        <source>offer </source>
        <translation>赠送 </translation>
    </message>
</context>
<context>
    <name>WScoreModelClass</name>
    <message>
        <source>icon</source>
        <translation>积分</translation>
    </message>
</context>
<context>
    <name>WScorePageUI</name>
    <message>
        <source>WeChat Payment</source>
        <translation>微信支付</translation>
    </message>
    <message>
        <source>Alipay Payment</source>
        <translation>支付宝支付</translation>
    </message>
</context>
<context>
    <name>WScorePageUIClass</name>
    <message>
        <source>Alipay Payment</source>
        <translation>支付宝支付</translation>
    </message>
    <message>
        <source>WeChat Payment</source>
        <translation>微信支付</translation>
    </message>
    <message>
        <source>loading...</source>
        <translation>加载中...</translation>
    </message>
    <message>
        <source>Alipay Recharge</source>
        <translation>支付宝充值</translation>
    </message>
    <message>
        <source>Agree and Pay</source>
        <translation>同意并支付</translation>
    </message>
</context>
<context>
    <name>WSettingMainUiClass</name>
    <message>
        <source>System Settings</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>订阅</translation>
    </message>
    <message>
        <source>Earn Points</source>
        <translation>赚积分</translation>
    </message>
    <message>
        <source>Limited</source>
        <translation>限时</translation>
    </message>
</context>
<context>
    <name>WSoundBotMainUiClass</name>
    <message>
        <source>Voice AI</source>
        <translation>声音 AI</translation>
    </message>
</context>
<context>
    <name>WSoundSourcePageClass</name>
    <message>
        <source>Sound source</source>
        <translation>音源</translation>
    </message>
    <message>
        <source>Play Device</source>
        <translation>播放设备</translation>
    </message>
    <message>
        <source>Microphone </source>
        <translation>麦克风</translation>
    </message>
    <message>
        <source>AI Send Device</source>
        <translation>AI 发送设备</translation>
    </message>
</context>
<context>
    <name>WSpeechGenerationUi</name>
    <message>
        <source>The speech cannot be played on this computer.</source>
        <translation>此电脑无法播放该语音。</translation>
    </message>
    <message>
        <source>Talvero Generation&amp;Talk</source>
        <translation>Talvero 语音生成与对话</translation>
    </message>
    <message>
        <source>Talvero Generation</source>
        <translation>Talvero 语音生成</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Generated text will appear here</source>
        <translation>在此输入要生成语音的文字</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>The speech cannot be played: %1</source>
        <translation>无法播放语音：%1</translation>
    </message>
    <message>
        <source>The MP3 file cannot be saved: %1</source>
        <translation>无法保存 MP3 文件：%1</translation>
    </message>
    <message>
        <source>Speech generation timed out, please try again later.</source>
        <translation>语音生成超时，请稍后重试。</translation>
    </message>
    <message>
        <source>Speech generation failed, please try again later.</source>
        <translation>语音生成失败，请稍后重试。</translation>
    </message>
    <message>
        <source>It is detected that you have not installed the audio driver. You will not be able to use the Talvero simultaneous interpretation function. Do you want to install it?</source>
        <translation>检测到您尚未安装音频驱动，将无法使用 Talvero 同声传译功能。是否立即安装？</translation>
    </message>
    <message>
        <source>Note: After installation, your system's default device will become the installed audio driver, which will cause you to be unable to hear the sound. You need to manually change it to your own commonly used device (right-click 'Sound' in the lower right corner of the taskbar, click 'Play' ', 'Recording' tab settings.)</source>
        <translation>注意：安装后，系统默认设备将变为所安装的音频驱动，导致您听不到声音。您需要手动改回自己常用的设备（右键单击任务栏右下角的“声音”，在“播放”、“录制”选项卡中设置）。</translation>
    </message>
    <message>
        <source>Note: The virtual device "VoiceMeeter Input" and the microphone "VoiceMeeter Output" are added to the sound server and last until it restarts; your default devices stay as they are. Choose "VoiceMeeter Output" as the microphone in the program that should hear AI Talk.</source>
        <translation>注意：虚拟设备“VoiceMeeter Input”和麦克风“VoiceMeeter Output”将添加到声音服务中，在声音服务重启前一直有效；您的默认设备保持不变。请在需要听到 AI 对话的程序中选择“VoiceMeeter Output”作为麦克风。</translation>
    </message>
</context>
<context>
    <name>WTaskItem</name>
    <message>
        <source>RECEIVED</source>
        <translation>已领取</translation>
    </message>
    <message>
        <source>FINISHED</source>
        <translation>已完成</translation>
    </message>
</context>
<context>
    <name>WTaskMainDlg</name>
    <message numerus="yes">
        <source>Your package points will be updated at the beginning of each billing cycle. Next update is in %1 days.</source>
        <translation>
            <numerusform>套餐积分将在每个计费周期开始时更新，距下次更新还有 %1 天。</numerusform>
        </translation>
    </message>
    <message>
        <source>Expires %1</source>
        <translation>%1 到期</translation>
    </message>
    <message>
        <source>Newbie Tasks</source>
        <translation>新手任务</translation>
    </message>
</context>
<context>
    <name>WTaskMainDlgClass</name>
    <message>
        <source>My Points</source>
        <translation>我的积分</translation>
    </message>
    <message>
        <source>Top-Up</source>
        <translation>充值</translation>
    </message>
    <message>
        <source>Newbie Tasks</source>
        <translation>新手任务</translation>
    </message>
    <message>
        <source>Daily Tasks</source>
        <translation>每日任务</translation>
    </message>
</context>
<context>
    <name>WTip</name>
    <message>
        <source>The server is abnormal,please contact the administrator</source>
        <translation>服务器异常，请联系管理员</translation>
    </message>
</context>
<context>
    <name>WTotalWidgetClass</name>
    <message>
        <source>Real-time Interpretation</source>
        <translation>实时同传</translation>
    </message>
    <message>
        <source>Online Learning/Intl Meetings with Native Language Conversation</source>
        <translation>在线学习/国际会议，用母语畅快交流</translation>
    </message>
    <message>
        <source>Start Now</source>
        <translation>立即开始</translation>
    </message>
    <message>
        <source>Text-to-Voice</source>
        <translation>文字转语音</translation>
    </message>
    <message>
        <source>60+languages；400+Voices</source>
        <translation>60+语言；400+音色</translation>
    </message>
    <message>
        <source>Al Chat</source>
        <translation>AI聊天</translation>
    </message>
    <message>
        <source>AI Q&amp;A</source>
        <translation>AI问答</translation>
    </message>
    <message>
        <source>Screen Trans</source>
        <translation>截图翻译</translation>
    </message>
    <message>
        <source>Quick translation</source>
        <translation>快速翻译</translation>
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
        <source>The conversation record cannot be saved (%1). Interpretation goes on without it.</source>
        <translation>无法保存对话记录（%1），翻译将继续进行，但不再保存记录。</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>扬声器</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>麦克风</translation>
    </message>
</context>
<context>
    <name>WTranslationPageClass</name>
    <message>
        <source>Translation </source>
        <translation>翻译</translation>
    </message>
    <message>
        <source>Translation type</source>
        <translation>翻译类型</translation>
    </message>
    <message>
        <source>General translation</source>
        <translation>通用翻译</translation>
    </message>
    <message>
        <source>High-precision translation</source>
        <translation>高精度翻译</translation>
    </message>
    <message>
        <source>AI translation</source>
        <translation>AI 翻译</translation>
    </message>
    <message>
        <source>Subtitle Display</source>
        <translation>字幕显示</translation>
    </message>
    <message>
        <source>Translated subtitle</source>
        <translation>译文字幕</translation>
    </message>
    <message>
        <source>Bilingual subtitle</source>
        <translation>双语字幕</translation>
    </message>
    <message>
        <source>Translation Color</source>
        <translation>译文颜色</translation>
    </message>
    <message>
        <source>Original Color</source>
        <translation>原文颜色</translation>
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
    <name>WVoiceLibPage</name>
    <message>
        <source>gender</source>
        <translation>性别</translation>
    </message>
    <message>
        <source>man</source>
        <translation>男</translation>
    </message>
    <message>
        <source>woman</source>
        <translation>女</translation>
    </message>
    <message>
        <source>source</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>QuenmiraAI</source>
        <translation>QuenmiraAI</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>url is empty</source>
        <translation>地址为空</translation>
    </message>
</context>
<context>
    <name>WVoiceLibPageClass</name>
    <message>
        <source>Voice Library</source>
        <translation>音色库</translation>
    </message>
</context>
<context>
    <name>WVoicelibWidget</name>
    <message>
        <source>Add to my Voice</source>
        <translation>添加到我的音色</translation>
    </message>
    <message>
        <source>Only available for Plus members,Come and upgrade the package experience function now</source>
        <translation>仅限 Plus 会员使用，快来升级套餐体验该功能吧</translation>
    </message>
    <message>
        <source>Only available for Premium members,Come and upgrade the package experience function now</source>
        <translation>仅限高级会员使用，快来升级套餐体验该功能吧</translation>
    </message>
</context>
<context>
    <name>WVoicelibWidgetClass</name>
    <message>
        <source>General translation</source>
        <translation>通用翻译</translation>
    </message>
    <message>
        <source>This voice has been randomly generated</source>
        <translation>该声音为随机生成</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>试听</translation>
    </message>
    <message>
        <source>Add to my Voice</source>
        <translation>添加到我的音色</translation>
    </message>
</context>
<context>
    <name>WebPageOpener</name>
    <message>
        <source>The address of this page is not known yet. Please try again later.</source>
        <translation>尚未获取到该页面的地址，请稍后再试。</translation>
    </message>
    <message>
        <source>The page could not be opened in a web browser: %1</source>
        <translation>无法在浏览器中打开该页面：%1</translation>
    </message>
</context>
<context>
    <name>historyListModel</name>
    <message>
        <source>     ID</source>
        <translation>     ID</translation>
    </message>
    <message>
        <source> Chat Name</source>
        <translation> 聊天名称</translation>
    </message>
    <message>
        <source> Bot Template</source>
        <translation> 机器人模板</translation>
    </message>
    <message>
        <source> Date and Time</source>
        <translation> 日期和时间</translation>
    </message>
    <message>
        <source> Synopsis</source>
        <translation> 摘要</translation>
    </message>
    <message>
        <source> Actions</source>
        <translation> 操作</translation>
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
        <source>Let's sign up</source>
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
    <name>soundHistoryModel</name>
    <message>
        <source> Name</source>
        <translation> 名称</translation>
    </message>
    <message>
        <source> Translation Type</source>
        <translation> 翻译类型</translation>
    </message>
    <message>
        <source> Actions</source>
        <translation> 操作</translation>
    </message>
</context>
<context>
    <name>teamListModel</name>
    <message>
        <source> Name</source>
        <translation> 名称</translation>
    </message>
    <message>
        <source> Status</source>
        <translation> 状态</translation>
    </message>
    <message>
        <source> Credits Used</source>
        <translation> 已用积分</translation>
    </message>
    <message>
        <source> Date and Time</source>
        <translation> 日期时间</translation>
    </message>
    <message>
        <source> Actions</source>
        <translation> 操作</translation>
    </message>
</context>
<context>
    <name>translateMain</name>
    <message>
        <source>Real-Time Translation</source>
        <translation>实时翻译</translation>
    </message>
    <message>
        <source>AI Talk</source>
        <translation>AI对话</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>锁定</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>save records</source>
        <translation>保存记录</translation>
    </message>
    <message>
        <source>Start Translate</source>
        <translation>开始翻译</translation>
    </message>
    <message>
        <source>AI Conversation Assistant</source>
        <translation>AI对话助手</translation>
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