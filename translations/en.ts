<?xml version='1.0' encoding='utf-8'?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AccountRequests</name>
    <message>
        <source>The server's certificate was refused, so nothing was sent</source>
        <translation>The server's certificate was refused, so nothing was sent</translation>
    </message>
</context>
<context>
    <name>CTSubWidgetClass</name>
    <message>
        <source>Trying to translate,please hold on</source>
        <translation>Trying to translate, please hold on</translation>
    </message>
    <message>
        <source>CTSubWidget</source>
        <translation>Subtitles</translation>
    </message>
</context>
<context>
    <name>CToolWgt</name>
    <message>
        <source>target language</source>
        <translation>target language</translation>
    </message>
    <message>
        <source>Source Text</source>
        <translation>Source Text</translation>
    </message>
    <message>
        <source>copy translateText</source>
        <translation>Copy translated text</translation>
    </message>
    <message>
        <source>Translate Text</source>
        <translation>Translate Text</translation>
    </message>
    <message>
        <source>copy sourceText</source>
        <translation>Copy source text</translation>
    </message>
    <message>
        <source>recapture</source>
        <translation>recapture</translation>
    </message>
    <message>
        <source>close capture</source>
        <translation>close capture</translation>
    </message>
</context>
<context>
    <name>CToolWgtClass</name>
    <message>
        <source>Source Text</source>
        <translation>Source Text</translation>
    </message>
</context>
<context>
    <name>CWebFunction</name>
    <message>
        <source>connect fail</source>
        <translation>connect fail</translation>
    </message>
</context>
<context>
    <name>CaptureScreen</name>
    <message>
        <source>Already copied</source>
        <translation>Already copied</translation>
    </message>
    <message>
        <source>This desktop session does not allow screen capture (for example Wayland)</source>
        <translation>This desktop session does not allow screen capture (for example Wayland)</translation>
    </message>
    <message>
        <source>The screen could not be captured</source>
        <translation>The screen could not be captured</translation>
    </message>
    <message>
        <source>The translated picture could not be shown</source>
        <translation>The translated picture could not be shown</translation>
    </message>
    <message>
        <source>The server is abnormal,please contact the administrator</source>
        <translation>The server is abnormal, please contact the administrator</translation>
    </message>
</context>
<context>
    <name>ConformPointsDlgClass</name>
    <message>
        <source>ConformPointsDlg</source>
        <translation>Points Confirmation</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Your points have been used up, whether to recharge?</source>
        <translation>Your points have been used up. Recharge now?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Recharge</source>
        <translation>Recharge</translation>
    </message>
</context>
<context>
    <name>ConversationSuggestion</name>
    <message>
        <source>Conversation Suggestion</source>
        <translation>Conversation Suggestion</translation>
    </message>
    <message>
        <source>AI Conversation Assistant</source>
        <translation>AI Conversation Assistant</translation>
    </message>
</context>
<context>
    <name>ForgotPassword</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Forget Password</source>
        <translation>Forget Password</translation>
    </message>
    <message>
        <source>Enter the verification code</source>
        <translation>Enter the verification code</translation>
    </message>
    <message>
        <source>Get Code</source>
        <translation>Get Code</translation>
    </message>
    <message>
        <source>Verfy</source>
        <translation>Verify</translation>
    </message>
</context>
<context>
    <name>Login</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Welcome Back..!!</source>
        <translation>Welcome Back..!!</translation>
    </message>
    <message>
        <source>Login through mobile phone/email</source>
        <translation>Login through mobile phone/email</translation>
    </message>
    <message>
        <source>Remember Password</source>
        <translation>Remember Password</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation>Forgot Password?</translation>
    </message>
    <message>
        <source>login</source>
        <translation>login</translation>
    </message>
    <message>
        <source>Not registered yet?</source>
        <translation>Not registered yet?</translation>
    </message>
    <message>
        <source>Let’s Register</source>
        <translation>Let’s Register</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
</context>
<context>
    <name>MaskWidget</name>
    <message>
        <source>Recharging...</source>
        <translation>Recharging...</translation>
    </message>
</context>
<context>
    <name>PulseAudioRoute</name>
    <message>
        <source>The virtual audio device has an invalid name.</source>
        <translation>The virtual audio device has an invalid name.</translation>
    </message>
    <message>
        <source>The sound server (PulseAudio or PipeWire) cannot be reached, so the virtual audio device was not created.</source>
        <translation>The sound server (PulseAudio or PipeWire) cannot be reached, so the virtual audio device was not created.</translation>
    </message>
    <message>
        <source>The sound server refused to create the virtual audio device (module-null-sink).</source>
        <translation>The sound server refused to create the virtual audio device (module-null-sink).</translation>
    </message>
    <message>
        <source>The sound server created the virtual audio device but refused its virtual microphone (module-remap-source).</source>
        <translation>The sound server created the virtual audio device but refused its virtual microphone (module-remap-source).</translation>
    </message>
</context>
<context>
    <name>QAddVoiceDlg</name>
    <message>
        <source>Please enter a name for the voice</source>
        <translation>Please enter a name for the voice</translation>
    </message>
</context>
<context>
    <name>QAddVoiceDlgClass</name>
    <message>
        <source>Add Voice To My Voice</source>
        <translation>Add Voice To My Voice</translation>
    </message>
    <message>
        <source>New voice name</source>
        <translation>New voice name</translation>
    </message>
    <message>
        <source>Play voice preview</source>
        <translation>Play voice preview</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Add Voice</source>
        <translation>Add Voice</translation>
    </message>
</context>
<context>
    <name>RobotChatMainUIClass</name>
    <message>
        <source>Chat</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Al Chat</source>
        <translation>AI Chat</translation>
    </message>
</context>
<context>
    <name>SaveChatHistory</name>
    <message>
        <source>SaveChatHistory</source>
        <translation>Save Chat History</translation>
    </message>
    <message>
        <source>Save Chat History</source>
        <translation>Save Chat History</translation>
    </message>
    <message>
        <source>New chat  name</source>
        <translation>New chat name</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>SettingInterfaceBussiness</name>
    <message>
        <source>select user info timeout</source>
        <translation>select user info timeout</translation>
    </message>
    <message>
        <source>select user info fail</source>
        <translation>select user info fail</translation>
    </message>
    <message>
        <source>remove user timeout</source>
        <translation>remove user timeout</translation>
    </message>
    <message>
        <source>remove user fail</source>
        <translation>remove user fail</translation>
    </message>
    <message>
        <source>search chatbot history timeout</source>
        <translation>search chatbot history timeout</translation>
    </message>
    <message>
        <source>search chatbot history fail</source>
        <translation>search chatbot history fail</translation>
    </message>
    <message>
        <source>get chatbot type timeout</source>
        <translation>get chatbot type timeout</translation>
    </message>
    <message>
        <source>get chatbot type fail</source>
        <translation>get chatbot type fail</translation>
    </message>
    <message>
        <source>del chat history timeout</source>
        <translation>del chat history timeout</translation>
    </message>
    <message>
        <source>del chat history fail</source>
        <translation>del chat history fail</translation>
    </message>
    <message>
        <source>get sound list timeout</source>
        <translation>get sound list timeout</translation>
    </message>
    <message>
        <source>get sound list fail</source>
        <translation>get sound list fail</translation>
    </message>
    <message>
        <source>add voice timeout</source>
        <translation>add voice timeout</translation>
    </message>
    <message>
        <source>add voice fail</source>
        <translation>add voice fail</translation>
    </message>
    <message>
        <source>edit voice timeout</source>
        <translation>edit voice timeout</translation>
    </message>
    <message>
        <source>edit voice fail</source>
        <translation>edit voice fail</translation>
    </message>
    <message>
        <source>get voice list timeout</source>
        <translation>get voice list timeout</translation>
    </message>
    <message>
        <source>get voice list fail</source>
        <translation>get voice list fail</translation>
    </message>
    <message>
        <source>delete voice timeout</source>
        <translation>delete voice timeout</translation>
    </message>
    <message>
        <source>delete voice fail</source>
        <translation>delete voice fail</translation>
    </message>
    <message>
        <source>get voice url timeout</source>
        <translation>get voice url timeout</translation>
    </message>
    <message>
        <source>get voice url fail</source>
        <translation>get voice url fail</translation>
    </message>
    <message>
        <source>search Trans history timeout</source>
        <translation>search Trans history timeout</translation>
    </message>
    <message>
        <source>search Trans history fail</source>
        <translation>search Trans history fail</translation>
    </message>
    <message>
        <source>delete trans timeout</source>
        <translation>delete trans timeout</translation>
    </message>
    <message>
        <source>delete trans fail</source>
        <translation>delete trans fail</translation>
    </message>
    <message>
        <source>get chatbot record timeout</source>
        <translation>get chatbot record timeout</translation>
    </message>
    <message>
        <source>get chatbot record fail</source>
        <translation>get chatbot record fail</translation>
    </message>
    <message>
        <source>invite Success</source>
        <translation>invite Success</translation>
    </message>
    <message>
        <source>del chat history</source>
        <translation>del chat history</translation>
    </message>
    <message>
        <source>del Success</source>
        <translation>del Success</translation>
    </message>
    <message>
        <source>add Success</source>
        <translation>add Success</translation>
    </message>
    <message>
        <source>edit Success</source>
        <translation>edit Success</translation>
    </message>
    <message>
        <source>delete voice Success</source>
        <translation>delete voice Success</translation>
    </message>
    <message>
        <source>delete trans Success</source>
        <translation>delete trans Success</translation>
    </message>
    <message>
        <source>System Error</source>
        <translation>System Error</translation>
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
        <translation>There is no transcript of this conversation on this computer.</translation>
    </message>
    <message>
        <source>no local audio</source>
        <translation>no local audio</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>Docxs (*.doc)</source>
        <translation>Word documents (*.doc)</translation>
    </message>
    <message>
        <source>The transcript could not be saved to %1.</source>
        <translation>The transcript could not be saved to %1.</translation>
    </message>
    <message>
        <source>summary</source>
        <translation>summary</translation>
    </message>
    <message>
        <source>In Summary</source>
        <translation>In Summary</translation>
    </message>
    <message>
        <source>Already Summary</source>
        <translation>Already Summary</translation>
    </message>
    <message>
        <source>Retry Summary</source>
        <translation>Retry Summary</translation>
    </message>
    <message>
        <source>The server is abnormal,please contact the administrator</source>
        <translation>The server is abnormal, please contact the administrator</translation>
    </message>
</context>
<context>
    <name>TranslateHisItemClass</name>
    <message>
        <source>TranslateHisItem</source>
        <translation>Translation Record</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-size:12pt; font-weight:600;"&gt;Translation History&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-size:12pt; font-weight:600;"&gt;Translation History&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" color:#a2a2a2;"&gt;|&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;&lt;span style=" color:#a2a2a2;"&gt;|&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>summary</source>
        <translation>summary</translation>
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
        <translation>updating</translation>
    </message>
    <message>
        <source>The installer is not signed by us and was deleted</source>
        <translation>The installer is not signed by us and was deleted</translation>
    </message>
    <message>
        <source>updateing</source>
        <translation>updating</translation>
    </message>
    <message>
        <source>update fail try again</source>
        <translation>update fail try again</translation>
    </message>
    <message>
        <source>update complete, installing</source>
        <translation>update complete, installing</translation>
    </message>
</context>
<context>
    <name>UpdateProcedureUiClass</name>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Version  </source>
        <translation>Version  </translation>
    </message>
    <message>
        <source>Update content：</source>
        <translation>Update content：</translation>
    </message>
    <message>
        <source>Jump to browser download</source>
        <translation>Jump to browser download</translation>
    </message>
    <message>
        <source>Update now</source>
        <translation>Update now</translation>
    </message>
    <message>
        <source>updating</source>
        <translation>updating</translation>
    </message>
    <message>
        <source>Ignore update</source>
        <translation>Ignore update</translation>
    </message>
</context>
<context>
    <name>Vornelle</name>
    <message>
        <source>Your account has already been logged in elsewhere.</source>
        <translation>Your account has already been logged in elsewhere.</translation>
    </message>
</context>
<context>
    <name>WAccountFormPage</name>
    <message>
        <source>Enter the code in picture</source>
        <translation>Enter the code in picture</translation>
    </message>
    <message>
        <source>Enter the verification code</source>
        <translation>Enter the verification code</translation>
    </message>
    <message>
        <source>Enter password</source>
        <translation>Enter password</translation>
    </message>
    <message>
        <source>Enter password again</source>
        <translation>Enter password again</translation>
    </message>
</context>
<context>
    <name>WAccountPage</name>
    <message>
        <source>Expires on</source>
        <translation>Expires on</translation>
    </message>
</context>
<context>
    <name>WAccountPageClass</name>
    <message>
        <source>Mobile Phone</source>
        <translation>Mobile Phone</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>UserName</translation>
    </message>
    <message>
        <source>Total Points</source>
        <translation>Total Points</translation>
    </message>
    <message>
        <source>Account Number</source>
        <translation>Account Number</translation>
    </message>
    <message>
        <source>Package Status</source>
        <translation>Package Status</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Recharge</source>
        <translation>Recharge</translation>
    </message>
</context>
<context>
    <name>WAiTalkPanel</name>
    <message>
        <source>AI Talk</source>
        <translation>AI Talk</translation>
    </message>
    <message>
        <source>Start Talk</source>
        <translation>Start Talk</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>It is detected that you have not installed the audio driver. You will not be able to use the Talvero simultaneous interpretation function. Do you want to install it?</source>
        <translation>It is detected that you have not installed the audio driver. You will not be able to use the Talvero simultaneous interpretation function. Do you want to install it?</translation>
    </message>
    <message>
        <source>Note: After installation, your system's default device will become the installed audio driver, which will cause you to be unable to hear the sound. You need to manually change it to your own commonly used device (right-click 'Sound' in the lower right corner of the taskbar, click 'Play' ', 'Recording' tab settings.)</source>
        <translation>Note: After installation, your system's default device will become the installed audio driver, which will cause you to be unable to hear the sound. You need to manually change it to your own commonly used device (right-click 'Sound' in the lower right corner of the taskbar, click 'Play' ', 'Recording' tab settings.)</translation>
    </message>
    <message>
        <source>Note: The virtual device "VoiceMeeter Input" and the microphone "VoiceMeeter Output" are added to the sound server and last until it restarts; your default devices stay as they are. Choose "VoiceMeeter Output" as the microphone in the program that should hear AI Talk.</source>
        <translation>Note: The virtual device "VoiceMeeter Input" and the microphone "VoiceMeeter Output" are added to the sound server and last until it restarts; your default devices stay as they are. Choose "VoiceMeeter Output" as the microphone in the program that should hear AI Talk.</translation>
    </message>
    <message>
        <source>Please choose a voice first.</source>
        <translation>Please choose a voice first.</translation>
    </message>
    <message>
        <source>Please choose the language to speak first.</source>
        <translation>Please choose the language to speak first.</translation>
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
        <translation>All templates</translation>
    </message>
</context>
<context>
    <name>WChatBotMainUIClass</name>
    <message>
        <source>WChatBotMainUI</source>
        <translation>Chat AI</translation>
    </message>
    <message>
        <source>Chat AI</source>
        <translation>Chat AI</translation>
    </message>
    <message>
        <source>Activated</source>
        <translation>Activated</translation>
    </message>
</context>
<context>
    <name>WChatItem</name>
    <message>
        <source>Content copied</source>
        <translation>Content copied</translation>
    </message>
</context>
<context>
    <name>WCodePage</name>
    <message>
        <source>Enter the mobile phone</source>
        <translation>Enter the mobile phone</translation>
    </message>
    <message>
        <source>Enter the email address</source>
        <translation>Enter the email address</translation>
    </message>
    <message>
        <source>Estimated time of code in %1 seconds</source>
        <translation>Estimated time of code in %1 seconds</translation>
    </message>
</context>
<context>
    <name>WConformDlgClass</name>
    <message>
        <source>Conform</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Do you want to load this template? Unsaved conversations will be lost</source>
        <translation>Do you want to load this template? Unsaved conversations will be lost</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sure</source>
        <translation>Sure</translation>
    </message>
</context>
<context>
    <name>WConformWidgetClass</name>
    <message>
        <source>WConformWidget</source>
        <translation>Delete Confirmation</translation>
    </message>
    <message>
        <source>delete confirmation</source>
        <translation>delete confirmation</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sure</source>
        <translation>Sure</translation>
    </message>
</context>
<context>
    <name>WContactPageClass</name>
    <message>
        <source>Contact Us</source>
        <translation>Contact Us</translation>
    </message>
</context>
<context>
    <name>WConversationSuggestion</name>
    <message>
        <source>I am a AI Conversation Assistant. I will give you suggestions in real time based on the chat content of both parties in the conversation.</source>
        <translation>I am an AI Conversation Assistant. I will give you suggestions in real time based on the chat content of both parties in the conversation.</translation>
    </message>
</context>
<context>
    <name>WEditVoiceDlg</name>
    <message>
        <source>Please enter a name for the voice</source>
        <translation>Please enter a name for the voice</translation>
    </message>
</context>
<context>
    <name>WEditVoiceDlgClass</name>
    <message>
        <source>Edit Voice</source>
        <translation>Edit Voice</translation>
    </message>
    <message>
        <source>New voice name</source>
        <translation>New voice name</translation>
    </message>
    <message>
        <source>description voice name</source>
        <translation>description voice name</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>WExpensesDlgClass</name>
    <message>
        <source>Fee details</source>
        <translation>Fee details</translation>
    </message>
    <message>
        <source>Got It</source>
        <translation>Got It</translation>
    </message>
</context>
<context>
    <name>WGerenalPage</name>
    <message>
        <source>Send Ok</source>
        <translation>Send Ok</translation>
    </message>
</context>
<context>
    <name>WGerenalPageClass</name>
    <message>
        <source>Language Settings</source>
        <translation>Language Settings</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Font Size</translation>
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
        <translation>Custom</translation>
    </message>
    <message>
        <source>Shortcut Keys</source>
        <translation>Shortcut Keys</translation>
    </message>
    <message>
        <source>Start speech generation</source>
        <translation>Start speech generation</translation>
    </message>
    <message>
        <source>ctrl+alt+t</source>
        <translation>ctrl+alt+t</translation>
    </message>
    <message>
        <source>Start voice translation</source>
        <translation>Start voice translation</translation>
    </message>
    <message>
        <source>ctrl+g</source>
        <translation>ctrl+g</translation>
    </message>
    <message>
        <source>Start screenshot translation</source>
        <translation>Start screenshot translation</translation>
    </message>
    <message>
        <source>ctrl+alt+s</source>
        <translation>ctrl+alt+s</translation>
    </message>
    <message>
        <source>Question feedback</source>
        <translation>Question feedback</translation>
    </message>
    <message>
        <source>Write to feedback here</source>
        <translation>Write your feedback here</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
</context>
<context>
    <name>WHistoryDiaPage</name>
    <message>
        <source>Are you sure you want to delete the Translation History?</source>
        <translation>Are you sure you want to delete the Translation History?</translation>
    </message>
</context>
<context>
    <name>WHistoryDiaPageClass</name>
    <message>
        <source>WHistoryDiaPage</source>
        <translation>Translation History</translation>
    </message>
    <message>
        <source>All History</source>
        <translation>All History</translation>
    </message>
    <message>
        <source>Search anr record</source>
        <translation>Search any record</translation>
    </message>
</context>
<context>
    <name>WHistoryPage</name>
    <message>
        <source>Are you sure you want to delete the historical synopsis?</source>
        <translation>Are you sure you want to delete the historical synopsis?</translation>
    </message>
</context>
<context>
    <name>WHistoryPageClass</name>
    <message>
        <source>WHistoryPage</source>
        <translation>History</translation>
    </message>
    <message>
        <source>All History</source>
        <translation>All History</translation>
    </message>
    <message>
        <source>Search any record</source>
        <translation>Search any record</translation>
    </message>
</context>
<context>
    <name>WInvitePageClass</name>
    <message>
        <source>Invite users to your team by putting there usernames in below field</source>
        <translation>Invite users to your team by putting their usernames in the field below</translation>
    </message>
    <message>
        <source>Enter user name to add</source>
        <translation>Enter user name to add</translation>
    </message>
    <message>
        <source>Invite member</source>
        <translation>Invite member</translation>
    </message>
    <message>
        <source>Member</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>Search any record</source>
        <translation>Search any record</translation>
    </message>
</context>
<context>
    <name>WLibarary</name>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Do you want to load this template? Unsaved conversations will be lost</source>
        <translation>Do you want to load this template? Unsaved conversations will be lost</translation>
    </message>
    <message>
        <source>WLibarary</source>
        <translation>Template Library</translation>
    </message>
</context>
<context>
    <name>WLibararyClass</name>
    <message>
        <source>WLibarary</source>
        <translation>Template Library</translation>
    </message>
</context>
<context>
    <name>WLogin</name>
    <message>
        <source>Enter the username</source>
        <translation>Enter the username</translation>
    </message>
    <message>
        <source>Enter the password</source>
        <translation>Enter the password</translation>
    </message>
</context>
<context>
    <name>WLoginSwitch</name>
    <message>
        <source>Password Login</source>
        <translation>Password Login</translation>
    </message>
    <message>
        <source>Verification Code Login</source>
        <translation>Verification Code Login</translation>
    </message>
</context>
<context>
    <name>WLoginUIClass</name>
    <message>
        <source>WLoginUI</source>
        <translation>Sign In</translation>
    </message>
</context>
<context>
    <name>WMobileLogin</name>
    <message>
        <source>Enter the email address</source>
        <translation>Enter the email address</translation>
    </message>
    <message>
        <source>Enter the code in picture</source>
        <translation>Enter the code in picture</translation>
    </message>
    <message>
        <source>Enter the verification code</source>
        <translation>Enter the verification code</translation>
    </message>
</context>
<context>
    <name>WMyVoiceModelClass</name>
    <message>
        <source>General translation</source>
        <translation>General translation</translation>
    </message>
    <message>
        <source>This voice has been randomly generated</source>
        <translation>This voice has been randomly generated</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
</context>
<context>
    <name>WMyVoicePage</name>
    <message>
        <source>Address is empty</source>
        <translation>Address is empty</translation>
    </message>
</context>
<context>
    <name>WMyVoicePageClass</name>
    <message>
        <source>My Voice</source>
        <translation>My Voice</translation>
    </message>
</context>
<context>
    <name>WNavbarButton</name>
    <message>
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>All Functions</source>
        <translation>All Functions</translation>
    </message>
    <message>
        <source>AI Setting</source>
        <translation>AI Setting</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Team</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>General Settings</translation>
    </message>
    <message>
        <source>Refer &amp; Earn</source>
        <translation>Refer &amp; Earn</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Point Details</source>
        <translation>Point Details</translation>
    </message>
    <message>
        <source>Contact Us</source>
        <translation>Contact Us</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Sound Source</source>
        <translation>Sound Source</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>Voice Library</source>
        <translation>Voice Library</translation>
    </message>
    <message>
        <source>My Voice</source>
        <translation>My Voice</translation>
    </message>
    <message>
        <source>Translation History</source>
        <translation>Translation History</translation>
    </message>
    <message>
        <source>Speech Synthesis</source>
        <translation>Speech Synthesis</translation>
    </message>
</context>
<context>
    <name>WOfficWorkQRcodeClass</name>
    <message>
        <source>Scan to follow</source>
        <translation>Scan to follow</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Loading...</translation>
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
        <translation>Show</translation>
    </message>
    <message>
        <source>entries of 430</source>
        <translation>entries of 430</translation>
    </message>
    <message>
        <source>entries of %1</source>
        <translation>entries of %1</translation>
    </message>
</context>
<context>
    <name>WRechargeMainUI</name>
    <message>
        <source>Recharge Fail</source>
        <translation>Recharge Fail</translation>
    </message>
</context>
<context>
    <name>WRechargeMainUIClass</name>
    <message>
        <source>Recharge Plan</source>
        <translation>Recharge Plan</translation>
    </message>
    <message>
        <source>Top-up Points</source>
        <translation>Top-up Points</translation>
    </message>
    <message>
        <source>WRechargeMainUI</source>
        <translation>Recharge</translation>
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
        <translation>Enjoy 9 Exclusive Benefits</translation>
    </message>
    <message>
        <source>SVIP</source>
        <translation>SVIP</translation>
    </message>
    <message>
        <source>Enjoy 10 Exclusive Benefits</source>
        <translation>Enjoy 10 Exclusive Benefits</translation>
    </message>
    <message>
        <source>Open WeChat Scan</source>
        <translation>Open WeChat Scan</translation>
    </message>
    <message>
        <source>Open ALiPay Scan</source>
        <translation>Open Alipay Scan</translation>
    </message>
</context>
<context>
    <name>WRechargeSelectClass</name>
    <message>
        <source>Alipay Payment</source>
        <translation>Alipay Payment</translation>
    </message>
    <message>
        <source>WeChat Payment</source>
        <translation>WeChat Payment</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>Open ALiPay Scan</source>
        <translation>Open Alipay Scan</translation>
    </message>
    <message>
        <source>Agree and Pay</source>
        <translation>Agree and Pay</translation>
    </message>
</context>
<context>
    <name>WRegister</name>
    <message>
        <source>(Optional) Enter the invitation code</source>
        <translation>(Optional) Enter the invitation code</translation>
    </message>
</context>
<context>
    <name>WRobotChat</name>
    <message>
        <source>Please wait for AI response to be completed before sending</source>
        <translation>Please wait for AI response to be completed before sending</translation>
    </message>
    <message>
        <source>The robot is still connecting, please send again in a moment</source>
        <translation>The robot is still connecting, please send again in a moment</translation>
    </message>
    <message>
        <source>The robot is not connected, click to reconnect the robot</source>
        <translation>The robot is not connected, click to reconnect the robot</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Chat record not saved, exiting will lose the record</source>
        <translation>Chat record not saved, exiting will lose the record</translation>
    </message>
</context>
<context>
    <name>WRobotChatClass</name>
    <message>
        <source>WRobotChat</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Click to reconnect the robot</source>
        <translation>Click to reconnect the robot</translation>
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
        <translation>Setting</translation>
    </message>
    <message>
        <source>√Float Window</source>
        <translation>√Float Window</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>√AI Chat</source>
        <translation>√AI Chat</translation>
    </message>
    <message>
        <source>AI Chat</source>
        <translation>AI Chat</translation>
    </message>
    <message>
        <source>√AI Translation &amp;&amp; Talk</source>
        <translation>√AI Translation &amp;&amp; Talk</translation>
    </message>
    <message>
        <source>AI Translation &amp;&amp; Talk</source>
        <translation>AI Translation &amp;&amp; Talk</translation>
    </message>
    <message>
        <source>√Sound Generation</source>
        <translation>√Sound Generation</translation>
    </message>
    <message>
        <source>Sound Generation</source>
        <translation>Sound Generation</translation>
    </message>
    <message>
        <source>√ScreenShot translation(ctrl+alt+s)</source>
        <translation>√ScreenShot translation(ctrl+alt+s)</translation>
    </message>
    <message>
        <source>ScreenShot translation(ctrl+alt+s)</source>
        <translation>ScreenShot translation(ctrl+alt+s)</translation>
    </message>
    <message>
        <source>Float Window</source>
        <translation>Float Window</translation>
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
        <translation>AI Translation &amp;&amp; Talk</translation>
    </message>
    <message>
        <source>Sound Generation</source>
        <translation>Sound Generation</translation>
    </message>
    <message>
        <source>AI Chat</source>
        <translation>AI Chat</translation>
    </message>
    <message>
        <source>ScreenShot translation(ctrl+alt+s)</source>
        <translation>ScreenShot translation(ctrl+alt+s)</translation>
    </message>
</context>
<context>
    <name>WRobotPage</name>
    <message>
        <source>Integrate a variety of the latest and best large language models to achieve dialogue, question answering, copy generation and so on. The most efficient tool and encyclopedia assistant!</source>
        <translation>Integrate a variety of the latest and best large language models to achieve dialogue, question answering, copy generation and so on. The most efficient tool and encyclopedia assistant!</translation>
    </message>
    <message>
        <source>Support more than a dozen commonly used languages real-time translation, speech synthesis. Talk to the world in your own language!</source>
        <translation>Support more than a dozen commonly used languages real-time translation, speech synthesis. Talk to the world in your own language!</translation>
    </message>
</context>
<context>
    <name>WRobotPageClass</name>
    <message>
        <source>Chat AI</source>
        <translation>Chat AI</translation>
    </message>
    <message>
        <source>(Activated)</source>
        <translation>(Activated)</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Activate</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>Voice AI</source>
        <translation>Voice AI</translation>
    </message>
</context>
<context>
    <name>WRobotSettingMenu</name>
    <message>
        <source>√System Setting</source>
        <translation>√System Setting</translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation>System Setting</translation>
    </message>
    <message>
        <source>Chatbot</source>
        <translation>Chatbot</translation>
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
        <translation>System Setting</translation>
    </message>
    <message>
        <source>Chatbot</source>
        <translation>Chatbot</translation>
    </message>
    <message>
        <source>Quite Floating Window</source>
        <translation>Quit Floating Window</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>WScoreModel</name>
    <message>
        <source>Doubled</source>
        <translation>Doubled</translation>
    </message>
    <message>
        <source>offer </source>
        <translation>offer </translation>
    </message>
</context>
<context>
    <name>WScoreModelClass</name>
    <message>
        <source>icon</source>
        <translation>points</translation>
    </message>
</context>
<context>
    <name>WScorePageUI</name>
    <message>
        <source>WeChat Payment</source>
        <translation>WeChat Payment</translation>
    </message>
    <message>
        <source>Alipay Payment</source>
        <translation>Alipay Payment</translation>
    </message>
</context>
<context>
    <name>WScorePageUIClass</name>
    <message>
        <source>Alipay Payment</source>
        <translation>Alipay Payment</translation>
    </message>
    <message>
        <source>WeChat Payment</source>
        <translation>WeChat Payment</translation>
    </message>
    <message>
        <source>loading...</source>
        <translation>loading...</translation>
    </message>
    <message>
        <source>Alipay Recharge</source>
        <translation>Alipay Recharge</translation>
    </message>
    <message>
        <source>Agree and Pay</source>
        <translation>Agree and Pay</translation>
    </message>
</context>
<context>
    <name>WSettingMainUiClass</name>
    <message>
        <source>System Settings</source>
        <translation>System Settings</translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation>System Setting</translation>
    </message>
    <message>
        <source>Subscribe</source>
        <translation>Subscribe</translation>
    </message>
    <message>
        <source>Earn Points</source>
        <translation>Earn Points</translation>
    </message>
    <message>
        <source>Limited</source>
        <translation>Limited</translation>
    </message>
</context>
<context>
    <name>WSoundBotMainUiClass</name>
    <message>
        <source>Voice AI</source>
        <translation>Voice AI</translation>
    </message>
</context>
<context>
    <name>WSoundSourcePageClass</name>
    <message>
        <source>Sound source</source>
        <translation>Sound source</translation>
    </message>
    <message>
        <source>Play Device</source>
        <translation>Play Device</translation>
    </message>
    <message>
        <source>Microphone </source>
        <translation>Microphone </translation>
    </message>
    <message>
        <source>AI Send Device</source>
        <translation>AI Send Device</translation>
    </message>
</context>
<context>
    <name>WSpeechGenerationUi</name>
    <message>
        <source>The speech cannot be played on this computer.</source>
        <translation>The speech cannot be played on this computer.</translation>
    </message>
    <message>
        <source>Talvero Generation&amp;Talk</source>
        <translation>Talvero Generation&amp;Talk</translation>
    </message>
    <message>
        <source>Talvero Generation</source>
        <translation>Talvero Generation</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Generated text will appear here</source>
        <translation>Generated text will appear here</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>The speech cannot be played: %1</source>
        <translation>The speech cannot be played: %1</translation>
    </message>
    <message>
        <source>The MP3 file cannot be saved: %1</source>
        <translation>The MP3 file cannot be saved: %1</translation>
    </message>
    <message>
        <source>Speech generation timed out, please try again later.</source>
        <translation>Speech generation timed out, please try again later.</translation>
    </message>
    <message>
        <source>Speech generation failed, please try again later.</source>
        <translation>Speech generation failed, please try again later.</translation>
    </message>
    <message>
        <source>It is detected that you have not installed the audio driver. You will not be able to use the Talvero simultaneous interpretation function. Do you want to install it?</source>
        <translation>It is detected that you have not installed the audio driver. You will not be able to use the Talvero simultaneous interpretation function. Do you want to install it?</translation>
    </message>
    <message>
        <source>Note: After installation, your system's default device will become the installed audio driver, which will cause you to be unable to hear the sound. You need to manually change it to your own commonly used device (right-click 'Sound' in the lower right corner of the taskbar, click 'Play' ', 'Recording' tab settings.)</source>
        <translation>Note: After installation, your system's default device will become the installed audio driver, which will cause you to be unable to hear the sound. You need to manually change it to your own commonly used device (right-click 'Sound' in the lower right corner of the taskbar, click 'Play' ', 'Recording' tab settings.)</translation>
    </message>
    <message>
        <source>Note: The virtual device "VoiceMeeter Input" and the microphone "VoiceMeeter Output" are added to the sound server and last until it restarts; your default devices stay as they are. Choose "VoiceMeeter Output" as the microphone in the program that should hear AI Talk.</source>
        <translation>Note: The virtual device "VoiceMeeter Input" and the microphone "VoiceMeeter Output" are added to the sound server and last until it restarts; your default devices stay as they are. Choose "VoiceMeeter Output" as the microphone in the program that should hear AI Talk.</translation>
    </message>
</context>
<context>
    <name>WTaskItem</name>
    <message>
        <source>RECEIVED</source>
        <translation>RECEIVED</translation>
    </message>
    <message>
        <source>FINISHED</source>
        <translation>FINISHED</translation>
    </message>
</context>
<context>
    <name>WTaskMainDlg</name>
    <message numerus="yes">
        <source>Your package points will be updated at the beginning of each billing cycle. Next update is in %1 days.</source>
        <translation>
            <numerusform>Your package points will be updated at the beginning of each billing cycle. Next update is in %1 day.</numerusform>
            <numerusform>Your package points will be updated at the beginning of each billing cycle. Next update is in %1 days.</numerusform>
        </translation>
    </message>
    <message>
        <source>Expires %1</source>
        <translation>Expires %1</translation>
    </message>
    <message>
        <source>Newbie Tasks</source>
        <translation>Newbie Tasks</translation>
    </message>
</context>
<context>
    <name>WTaskMainDlgClass</name>
    <message>
        <source>My Points</source>
        <translation>My Points</translation>
    </message>
    <message>
        <source>Top-Up</source>
        <translation>Top-Up</translation>
    </message>
    <message>
        <source>Newbie Tasks</source>
        <translation>Newbie Tasks</translation>
    </message>
    <message>
        <source>Daily Tasks</source>
        <translation>Daily Tasks</translation>
    </message>
</context>
<context>
    <name>WTip</name>
    <message>
        <source>The server is abnormal,please contact the administrator</source>
        <translation>The server is abnormal, please contact the administrator</translation>
    </message>
</context>
<context>
    <name>WTotalWidgetClass</name>
    <message>
        <source>Real-time Interpretation</source>
        <translation>Real-time Interpretation</translation>
    </message>
    <message>
        <source>Online Learning/Intl Meetings with Native Language Conversation</source>
        <translation>Online Learning/Intl Meetings with Native Language Conversation</translation>
    </message>
    <message>
        <source>Start Now</source>
        <translation>Start Now</translation>
    </message>
    <message>
        <source>Text-to-Voice</source>
        <translation>Text-to-Voice</translation>
    </message>
    <message>
        <source>60+languages；400+Voices</source>
        <translation>60+languages；400+Voices</translation>
    </message>
    <message>
        <source>Al Chat</source>
        <translation>AI Chat</translation>
    </message>
    <message>
        <source>AI Q&amp;A</source>
        <translation>AI Q&amp;A</translation>
    </message>
    <message>
        <source>Screen Trans</source>
        <translation>Screen Trans</translation>
    </message>
    <message>
        <source>Quick translation</source>
        <translation>Quick translation</translation>
    </message>
</context>
<context>
    <name>WTranslationMain</name>
    <message>
        <source>Stop Translate</source>
        <translation>Stop Translate</translation>
    </message>
    <message>
        <source>Start Translate</source>
        <translation>Start Translate</translation>
    </message>
    <message>
        <source>The conversation record cannot be saved (%1). Interpretation goes on without it.</source>
        <translation>The conversation record cannot be saved (%1). Interpretation goes on without it.</translation>
    </message>
    <message>
        <source>Speaker</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microphone</translation>
    </message>
</context>
<context>
    <name>WTranslationPageClass</name>
    <message>
        <source>Translation </source>
        <translation>Translation </translation>
    </message>
    <message>
        <source>Translation type</source>
        <translation>Translation type</translation>
    </message>
    <message>
        <source>General translation</source>
        <translation>General translation</translation>
    </message>
    <message>
        <source>High-precision translation</source>
        <translation>High-precision translation</translation>
    </message>
    <message>
        <source>AI translation</source>
        <translation>AI translation</translation>
    </message>
    <message>
        <source>Subtitle Display</source>
        <translation>Subtitle Display</translation>
    </message>
    <message>
        <source>Translated subtitle</source>
        <translation>Translated subtitle</translation>
    </message>
    <message>
        <source>Bilingual subtitle</source>
        <translation>Bilingual subtitle</translation>
    </message>
    <message>
        <source>Translation Color</source>
        <translation>Translation Color</translation>
    </message>
    <message>
        <source>Original Color</source>
        <translation>Original Color</translation>
    </message>
</context>
<context>
    <name>WUserNameLogin</name>
    <message>
        <source>UserName</source>
        <translation>UserName</translation>
    </message>
</context>
<context>
    <name>WVoiceLibPage</name>
    <message>
        <source>gender</source>
        <translation>gender</translation>
    </message>
    <message>
        <source>man</source>
        <translation>man</translation>
    </message>
    <message>
        <source>woman</source>
        <translation>woman</translation>
    </message>
    <message>
        <source>source</source>
        <translation>source</translation>
    </message>
    <message>
        <source>QuenmiraAI</source>
        <translation>QuenmiraAI</translation>
    </message>
    <message>
        <source>User</source>
        <translation>User</translation>
    </message>
    <message>
        <source>label</source>
        <translation>label</translation>
    </message>
    <message>
        <source>language</source>
        <translation>language</translation>
    </message>
    <message>
        <source>url is empty</source>
        <translation>url is empty</translation>
    </message>
</context>
<context>
    <name>WVoiceLibPageClass</name>
    <message>
        <source>Voice Library</source>
        <translation>Voice Library</translation>
    </message>
</context>
<context>
    <name>WVoicelibWidget</name>
    <message>
        <source>Add to my Voice</source>
        <translation>Add to my Voice</translation>
    </message>
    <message>
        <source>Only available for Plus members,Come and upgrade the package experience function now</source>
        <translation>Only available for Plus members. Upgrade your package now to use this function</translation>
    </message>
    <message>
        <source>Only available for Premium members,Come and upgrade the package experience function now</source>
        <translation>Only available for Premium members. Upgrade your package now to use this function</translation>
    </message>
</context>
<context>
    <name>WVoicelibWidgetClass</name>
    <message>
        <source>General translation</source>
        <translation>General translation</translation>
    </message>
    <message>
        <source>This voice has been randomly generated</source>
        <translation>This voice has been randomly generated</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>Add to my Voice</source>
        <translation>Add to my Voice</translation>
    </message>
</context>
<context>
    <name>WebPageOpener</name>
    <message>
        <source>The address of this page is not known yet. Please try again later.</source>
        <translation>The address of this page is not known yet. Please try again later.</translation>
    </message>
    <message>
        <source>The page could not be opened in a web browser: %1</source>
        <translation>The page could not be opened in a web browser: %1</translation>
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
        <translation> Chat Name</translation>
    </message>
    <message>
        <source> Bot Template</source>
        <translation> Bot Template</translation>
    </message>
    <message>
        <source> Date and Time</source>
        <translation> Date and Time</translation>
    </message>
    <message>
        <source> Synopsis</source>
        <translation> Synopsis</translation>
    </message>
    <message>
        <source> Actions</source>
        <translation> Actions</translation>
    </message>
</context>
<context>
    <name>mobileLogin</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Enter the verification code</source>
        <translation>Enter the verification code</translation>
    </message>
    <message>
        <source>Get Code</source>
        <translation>Get Code</translation>
    </message>
    <message>
        <source>Estimated time of code in 43 seconds</source>
        <translation>Estimated time of code in 43 seconds</translation>
    </message>
</context>
<context>
    <name>signUp</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Let's sign up</source>
        <translation>Let's sign up</translation>
    </message>
    <message>
        <source>Enter the verification code</source>
        <translation>Enter the verification code</translation>
    </message>
    <message>
        <source>Get Code</source>
        <translation>Get Code</translation>
    </message>
    <message>
        <source>Sign Up</source>
        <translation>Sign Up</translation>
    </message>
</context>
<context>
    <name>soundHistoryModel</name>
    <message>
        <source> Name</source>
        <translation> Name</translation>
    </message>
    <message>
        <source> Translation Type</source>
        <translation> Translation Type</translation>
    </message>
    <message>
        <source> Actions</source>
        <translation> Actions</translation>
    </message>
</context>
<context>
    <name>teamListModel</name>
    <message>
        <source> Name</source>
        <translation> Name</translation>
    </message>
    <message>
        <source> Status</source>
        <translation> Status</translation>
    </message>
    <message>
        <source> Credits Used</source>
        <translation> Credits Used</translation>
    </message>
    <message>
        <source> Date and Time</source>
        <translation> Date and Time</translation>
    </message>
    <message>
        <source> Actions</source>
        <translation> Actions</translation>
    </message>
</context>
<context>
    <name>translateMain</name>
    <message>
        <source>Real-Time Translation</source>
        <translation>Real-Time Translation</translation>
    </message>
    <message>
        <source>AI Talk</source>
        <translation>AI Talk</translation>
    </message>
    <message>
        <source>Lock</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>save records</source>
        <translation>save records</translation>
    </message>
    <message>
        <source>Start Translate</source>
        <translation>Start Translate</translation>
    </message>
    <message>
        <source>AI Conversation Assistant</source>
        <translation>AI Conversation Assistant</translation>
    </message>
</context>
<context>
    <name>userNameLogin</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
</TS>