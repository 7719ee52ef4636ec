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
    <name>Vornelle</name>
    <message>
        <source>The server is abnormal,please contact the administrator</source>
        <translation>服务器异常，请联系管理员</translation>
    </message>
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
